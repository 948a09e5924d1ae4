#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <glm/common.hpp>

#include <atomic>

namespace engine {

namespace {
// Atomic: a template built ahead on a worker thread marks its rectangles too.
std::atomic<uint64_t> layoutRevision{1};
} // namespace

uint64_t RectTransform::LayoutRevision() {
    return layoutRevision;
}

void RectTransform::MarkLayoutChanged() {
    ++layoutRevision;
}

void RectTransform::OnSiblingIndexChanged() {
    MarkLayoutChanged();
}
void RectTransform::OnEnable() {
    MarkLayoutChanged();
}
void RectTransform::OnDisable() {
    MarkLayoutChanged();
}

const RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<const RectTransform*>(parent());
}

void RectTransform::AbsorbExternalMove() const {
    const glm::vec2 local(localPosition());
    // In a detached tree (a fresh copy, a prefab being built) the local position is only a copy of
    // a placement under some other parent: the anchored position stays and is placed again once
    // the tree is live.
    if (!gameObject() || !gameObject()->IsLive()) {
        placedLocal_ = local;
        return;
    }
    if (local != placedLocal_) {
        anchoredPosition_ += local - placedLocal_;
        placedLocal_ = local;
    }
}

void RectTransform::OnTransformChanged() {
    MarkLayoutChanged();
    // Moves are taken in lazily while live; a detached tree forgets them at once, before it is
    // attached and its moves would count.
    if (!gameObject() || !gameObject()->IsLive()) {
        placedLocal_ = glm::vec2(localPosition());
    }
}

glm::vec2 RectTransform::anchoredPosition() const {
    AbsorbExternalMove();
    return anchoredPosition_;
}

glm::vec2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    const glm::vec2 parentSize = p ? p->size() : glm::vec2(0.0f);
    return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

Rect RectTransform::rect() const {
    const glm::vec2 s = size();
    const glm::vec2 min = -pivot_ * s;
    return {min, min + s};
}

glm::vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) {
        return glm::vec2(0.0f);
    }
    const Rect parent = p->rect();
    return parent.min + parent.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::ApplyLayout() {
    AbsorbExternalMove();
    const glm::vec2 target = AnchorReference() + anchoredPosition_;
    placedLocal_ = target;
    if (glm::vec2(localPosition()) != target) {
        SetLocalPosition({target, localPosition().z});
    }
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    SetAnchors(a, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 a) {
    SetAnchors(anchorMin_, a);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min != anchorMin_ || max != anchorMax_) {
        anchorMin_ = min;
        anchorMax_ = max;
        MarkLayoutChanged();
    }
    ApplyLayout();
}
void RectTransform::SetPivot(glm::vec2 p) {
    if (p != pivot_) {
        pivot_ = p;
        MarkLayoutChanged();
    }
    ApplyLayout();
}
void RectTransform::SetSizeDelta(glm::vec2 s) {
    if (s != sizeDelta_) {
        sizeDelta_ = s;
        MarkLayoutChanged();
    }
    ApplyLayout();
}
void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    AbsorbExternalMove();
    if (p != anchoredPosition_) {
        anchoredPosition_ = p;
        MarkLayoutChanged();
    }
    ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const RectTransform* p = parentRect();
    const float parentSize = p ? p->size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    delta[i] = value - (anchorMax_[i] - anchorMin_[i]) * parentSize;
    SetSizeDelta(delta);
}

void RectTransform::SetSize(glm::vec2 s) {
    SetSizeWithCurrentAnchors(Axis::Horizontal, s.x);
    SetSizeWithCurrentAnchors(Axis::Vertical, s.y);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.min.x, r.min.y, 0}), TransformPoint({r.min.x, r.max.y, 0}),
            TransformPoint({r.max.x, r.max.y, 0}), TransformPoint({r.max.x, r.min.y, 0})};
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const {
    // The element's plane is z = 0 in local space: intersect along the world z axis so that a
    // tilted element still hit-tests where it appears on a screen space canvas.
    const glm::mat4& m = localToWorldMatrix();
    const glm::vec3 origin(m[3]);
    const glm::vec3 ax(m[0]), ay(m[1]);
    const glm::vec2 d = world - glm::vec2(origin);
    const float det = ax.x * ay.y - ay.x * ax.y;
    if (det == 0.0f) {
        return glm::vec2(INFINITY);
    }
    return {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
}

bool RectTransform::ContainsWorldPoint(glm::vec2 world) const {
    return rect().Contains(WorldToLocal(world));
}

void RectTransform::Reflect(FieldVisitor& v) {
    AbsorbExternalMove();
    MarkLayoutChanged();
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("sizeDelta", sizeDelta_);
    v.Field("anchoredPosition", anchoredPosition_);
    ReflectRotationAndScale(v);
    ApplyLayout();
}

} // namespace engine
