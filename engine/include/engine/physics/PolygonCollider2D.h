#pragma once

#include "engine/physics/Collider2D.h"

#include <vector>

namespace engine {

// One or more closed paths of points in the object's local space (offset added). Paths may be
// concave; each is split into convex pieces of at most eight vertices. Paths must not cross
// themselves.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(paths_.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    // An empty list for an index out of range.
    const std::vector<glm::vec2>& GetPath(int index) const;
    // Grows the path count when index is past the end.
    void SetPath(int index, std::vector<glm::vec2> points);
    // The first path.
    const std::vector<glm::vec2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<glm::vec2> points) { SetPath(0, std::move(points)); }
    int GetTotalPointCount() const;

protected:
    void BuildShapes(ColliderShapes2D& out) const override;
    bool ReflectShape(FieldVisitor& v) override;

private:
    std::vector<std::vector<glm::vec2>> paths_;
};

} // namespace engine
