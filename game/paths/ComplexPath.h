#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include "game/paths/bezier/BezierPath.h"
#include "game/paths/bezier/VertexPath.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace game {

// A smoothed path as a value: the Bezier path through a list of points, the vertex path sampled
// from it (see CurveLineSmoother for the sampling), the points themselves and the transform the
// vertex path is expressed in. Paths of fewer points may have no Bezier and no vertex path.
struct ComplexPath {
    std::optional<BezierPath> Bezier;
    std::optional<VertexPath> Vertex;
    std::vector<glm::vec3> OriginalPoints;
    engine::Ref<engine::Transform> VertexTransform;
    // Scratch list of the last rebuild (the new point list).
    std::vector<glm::vec3> tempArray;

    // Puts `point` in front of the original points and rebuilds both paths from the new list.
    void AddPointToVertex(const glm::vec3& point);

    // The path after the point nearest to `atPos` (a world point): the original points whose own
    // closest time on the vertex path is later than the closest time of `atPos`, in order, with a
    // Bezier and vertex path (in `transform`'s space) when at least three remain. A path without a
    // vertex path is measured along straight lines through its points. When no point lies beyond
    // `atPos` the result is empty.
    ComplexPath GetRemainingPath(engine::Transform* transform, const glm::vec3& atPos) const;
};

} // namespace game
