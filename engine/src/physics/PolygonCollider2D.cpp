/*
 * Stores a collider's outline as a list of paths and passes the non-empty ones, moved by the
 * offset, to the shape builder. The setters call ShapeChanged after an edit, and a negative count
 * or index is logged and changes nothing.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/Log.h"

#include "ColliderShapes2D.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
    : paths_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Log::Error("PolygonCollider2D on '{0}': path count {1} is negative", name(), count);
        return;
    }
    // Growing adds empty paths; shrinking drops them from the end.
    paths_.resize(static_cast<size_t>(count));
    ShapeChanged();
}

const std::vector<glm::vec2>& PolygonCollider2D::GetPath(int index) const {
    // Static, so that the returned reference stays valid for a bad index.
    static const std::vector<glm::vec2> none;
    if (index < 0 || index >= pathCount()) {
        return none;
    }
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<glm::vec2> points) {
    if (index < 0) {
        Log::Error("PolygonCollider2D on '{0}': path index {1} is negative", name(), index);
        return;
    }
    // Setting path 3 when there is one path leaves paths 1 and 2 empty.
    if (index >= pathCount()) {
        paths_.resize(static_cast<size_t>(index) + 1);
    }
    paths_[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
    size_t total = 0;
    for (const auto& path : paths_) {
        total += path.size();
    }
    return static_cast<int>(total);
}

void PolygonCollider2D::BuildShapes(ColliderShapes2D& out) const {
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i].empty()) {
            continue;
        }
        std::vector<glm::vec2> shifted = paths_[i];
        for (glm::vec2& p : shifted) {
            p += offset();
        }
        // Passes the index in paths_, so skipped empty paths don't renumber the rest.
        out.AddPath(shifted, static_cast<int>(i));
    }
}

bool PolygonCollider2D::ReflectShape(FieldVisitor& v) {
    // The copy lets the caller learn whether the visitor changed a point.
    auto before = paths_;
    v.Field("paths", paths_);
    return before != paths_;
}

} // namespace engine
