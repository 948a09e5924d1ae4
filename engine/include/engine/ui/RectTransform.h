#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// anchorMin/anchorMax are fractions of the parent's rectangle (0, 0 its bottom-left, 1, 1 its
// top-right); the element's size is (anchorMax - anchorMin) * parent size + sizeDelta. pivot is a
// fraction of the element's own rectangle; anchoredPosition is the pivot's offset from the anchor
// reference point (the anchors' rectangle interpolated by the pivot). All in canvas units, y up.
//
// localPosition (x, y) follows from these; moving the transform of a live object directly (tweens,
// SetPosition) changes anchoredPosition accordingly, and a parent that changes size re-places its
// children at the canvas's next layout pass (or ApplyLayout()). In a detached tree (a copy being
// made) anchoredPosition is kept and the local position is placed again once the tree is live.
//
// Canvases lay out again only after something that can move an element changed: a rect transform
// set or moved, an element activated, deactivated, reordered or destroyed, a layout group or size
// fitter enabled or disabled. Each such change counts in LayoutRevision().
class RectTransform : public Transform {
public:
    // Counts the changes that can change any canvas's layout (never 0).
    static uint64_t LayoutRevision();
    static void MarkLayoutChanged();

    enum class Axis { Horizontal, Vertical };

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 p);
    void SetSizeDelta(glm::vec2 s);
    void SetAnchoredPosition(glm::vec2 p);

    // The rectangle in local space: its pivot sits at the local origin.
    Rect rect() const;
    glm::vec2 size() const;
    // Sets sizeDelta so that the size along the axis (or both) becomes `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(glm::vec2 size);

    // World corners: bottom-left, top-left, top-right, bottom-right. For an element on a screen
    // space canvas, world space is screen pixels (origin bottom-left, y up).
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world point (a screen point on a screen space canvas) in local space (x, y).
    glm::vec2 WorldToLocal(glm::vec2 world) const;
    bool ContainsWorldPoint(glm::vec2 world) const;

    // Places this element in its parent's rectangle (children are placed by the canvas).
    void ApplyLayout();

    void Reflect(FieldVisitor& v) override;
    void OnTransformChanged() override;
    void OnSiblingIndexChanged() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const RectTransform* parentRect() const;
    glm::vec2 AnchorReference() const;
    void AbsorbExternalMove() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    mutable glm::vec2 anchoredPosition_{0.0f};
    // The local position of the last placement: a local position that differs from it was set
    // from outside and moves anchoredPosition.
    mutable glm::vec2 placedLocal_{0.0f};
};

} // namespace engine
