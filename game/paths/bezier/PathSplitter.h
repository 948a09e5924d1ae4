#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class BezierPath;

// Samples a Bezier path into the vertices of a polyline that follows it within an angle error.
class PathSplitter {
public:
    // Evaluation steps per world unit of estimated segment length, per unit of accuracy.
    static constexpr float kStepsPerUnitPerAccuracy = 10.0f;
    // Bounds the work on absurd inputs (huge paths, huge accuracy).
    static constexpr int kMaxStepsPerSegment = 100000;

    // The path is walked in small steps (accuracy x 10 per world unit of each segment's estimated
    // length, at least one). A vertex is placed where the path has turned by more than
    // maxAngleError degrees since the last vertex, provided the point is at least
    // minVertexDistance from it; the polyline then bends by about maxAngleError at each vertex
    // and its chords stray from the curve's direction by about half that.
    // The first and the last point of the path are always vertices. Straight stretches therefore
    // get no inner vertices, and on tight bends vertices stay minVertexDistance apart.
    static std::vector<glm::vec3> SplitByAngleError(const BezierPath& path, float maxAngleError,
                                                    float minVertexDistance, float accuracy);
};

} // namespace game
