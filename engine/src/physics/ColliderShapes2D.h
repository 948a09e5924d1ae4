#pragma once

#include <box2d/box2d.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Collider2D;

// Collects a collider's shapes, given in its object's local space, as Box2D shapes in the space of
// the body that carries them. Shapes that cannot be built are reported once, naming the object.
class ColliderShapes2D {
public:
    ColliderShapes2D(const glm::mat4& objectToBody, const Collider2D& owner);

    void AddBox(glm::vec2 centre, glm::vec2 size);
    void AddCircle(glm::vec2 centre, float radius);
    // Any simple path; concave ones are split into convex pieces.
    void AddPath(const std::vector<glm::vec2>& points, int pathIndex);

    const std::vector<b2PolygonShape>& polygons() const { return polygons_; }
    const std::vector<b2CircleShape>& circles() const { return circles_; }

private:
    glm::vec2 ToBody(glm::vec2 local) const;
    void AddConvex(const std::vector<glm::vec2>& bodyPoints);

    glm::mat4 toBody_;
    const Collider2D& owner_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2CircleShape> circles_;
};

} // namespace engine
