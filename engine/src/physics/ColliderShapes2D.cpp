/*
 * Turns boxes, circles and paths from an object's local space into Box2D shapes in body space.
 * AddBox and AddPath move their points through ToBody, pass them to PolygonDecomposition and store
 * convex polygons through AddConvex; AddCircle stores a circle. A box or circle that is too small
 * is logged and left out, so the lists may stay empty.
 */
#include "ColliderShapes2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"

#include "Box2DConvert.h"
#include "PolygonDecomposition.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

ColliderShapes2D::ColliderShapes2D(const glm::mat4& objectToBody, const Collider2D& owner)
    : toBody_(objectToBody), owner_(owner) {}

// w = 1 makes the matrix's translation count; the resulting z is dropped.
glm::vec2 ColliderShapes2D::ToBody(glm::vec2 local) const {
    glm::vec4 p = toBody_ * glm::vec4(local, 0, 1);
    return {p.x, p.y};
}

// The fixed array holds b2_maxPolygonVertices points and the count is not checked here: a box
// starts from four corners, and AddPath gives Decompose that limit.
void ColliderShapes2D::AddConvex(const std::vector<glm::vec2>& bodyPoints) {
    b2Vec2 vertices[b2_maxPolygonVertices];
    int n = 0;
    for (glm::vec2 p : bodyPoints) {
        vertices[n++] = ToB2(p);
    }
    b2PolygonShape shape;
    shape.Set(vertices, n);
    polygons_.push_back(shape);
}

void ColliderShapes2D::AddBox(glm::vec2 centre, glm::vec2 size) {
    glm::vec2 h = size * 0.5f;
    std::vector<glm::vec2> corners = PolygonDecomposition::Clean(
        {ToBody(centre + glm::vec2(-h.x, -h.y)), ToBody(centre + glm::vec2(h.x, -h.y)),
         ToBody(centre + glm::vec2(h.x, h.y)), ToBody(centre + glm::vec2(-h.x, h.y))});
    if (!PolygonDecomposition::IsUsablePiece(corners)) {
        Log::Error(
            "{0} on '{1}': field 'size' ({2}, {3}) at this scale is too small for a shape; the collider "
            "has none",
            owner_.TypeName(), owner_.name(), size.x, size.y);
        return;
    }
    AddConvex(corners);
}

void ColliderShapes2D::AddCircle(glm::vec2 centre, float radius) {
    // The first two columns of the matrix carry the x and y scale; the larger is used, as a circle
    // cannot be stretched. Scale 2 by 3 turns radius 0.5 into 1.5.
    float scale = std::max(glm::length(glm::vec2(toBody_[0])), glm::length(glm::vec2(toBody_[1])));
    float r = radius * scale;
    // Written as a negation so that a NaN radius is refused too.
    if (!(r >= PolygonDecomposition::kWeldDistance)) {
        Log::Error(
            "{0} on '{1}': field 'radius' {2} at this scale is too small for a shape; the collider has none",
            owner_.TypeName(), owner_.name(), radius);
        return;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(ToBody(centre));
    shape.m_radius = r;
    circles_.push_back(shape);
}

void ColliderShapes2D::AddPath(const std::vector<glm::vec2>& points, int pathIndex) {
    std::vector<glm::vec2> body;
    body.reserve(points.size());
    for (glm::vec2 p : points) {
        body.push_back(ToBody(p));
    }
    std::vector<std::vector<glm::vec2>> pieces;
    // A false result can still come with pieces; those are then used, and the message says so.
    if (!PolygonDecomposition::Decompose(body, b2_maxPolygonVertices, pieces)) {
        Log::Error(
            "{0} on '{1}': path {2} of field 'paths' crosses itself or encloses no area; {3} of it is used",
            owner_.TypeName(), owner_.name(), pathIndex, pieces.empty() ? "none" : "a part");
    }
    for (const auto& piece : pieces) {
        AddConvex(piece);
    }
}

} // namespace engine
