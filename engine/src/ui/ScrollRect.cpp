/*
 * Moves a content rectangle under a view by drag, wheel, inertia or normalised position. Bounds
 * measures both rectangles in the view's local space, and CalculateOffset turns that into the
 * shift that closes a gap at an edge, which the other steps use to clamp or spring back. The
 * pointer handlers set dragging_ and the start points OnDrag works from. LateUpdate builds
 * velocity_ from the content's movement during a drag and spends it once the drag is over.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "SmoothDamp.h"

#include <cmath>

namespace engine {

// The unnamed parameter only selects the overload; the table is built on the first call and shared
// afterwards.
const EnumInfo& EnumNames(ScrollMovementType) {
    static const EnumInfo info{{{"Unrestricted", int(ScrollMovementType::Unrestricted)},
                                {"Elastic", int(ScrollMovementType::Elastic)},
                                {"Clamped", int(ScrollMovementType::Clamped)}}};
    return info;
}

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
    v.Field("onValueChanged", onValueChanged);
    v.Method("StopMovement", [this] { StopMovement(); });
}

// Falls back to this object's own rectangle when no viewport is set, and is null if that transform
// is not a RectTransform.
RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : dynamic_cast<RectTransform*>(transform());
}

// Without a view or content both results are the same rectangle, so callers see no gap and nothing
// hidden.
void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    const RectTransform* vr = viewRect();
    view = vr ? vr->rect() : Rect{};
    contentBounds = view;
    if (!vr || !content) {
        return;
    }
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        const glm::vec2 p = vr->WorldToLocal(glm::vec2(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view is padded to the view's size, and its pivot decides which side
    // the padding goes. With a view 100 high, content 40 high and pivot y = 1, excess is 60 and
    // the centre drops by 30, so the top edge stays where it was.
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const glm::vec2 excess = view.size() - size;
    const glm::vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = view.size()[a];
        }
    }
    contentBounds = {centre - size * 0.5f, centre + size * 0.5f};
}

// Gives the correction for content moved by `delta` from where it is now, so callers pass a
// difference and not a position. With a view spanning 0 to 100 and bounds 10 to 210 in x, the
// result is -10. Gaps within 0.001 are ignored so that rounding does not count as overscroll.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == ScrollMovementType::Unrestricted || !content) {
        return offset;
    }
    Rect view, bounds;
    Bounds(view, bounds);
    const glm::vec2 min = bounds.min + delta, max = bounds.max + delta;
    if (horizontal) {
        const float minOffset = view.min.x - min.x, maxOffset = view.max.x - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float maxOffset = view.max.y - max.y, minOffset = view.min.y - min.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

namespace {
// How far the content follows a drag of `overStretching` past its end: less and less, never more
// than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    // Also keeps the division below from meeting a zero size. For a view of 100, a pull of 100
    // past the end gives (1 - 1 / 1.55) * 100, about 35.5.
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
} // namespace

glm::vec2 ScrollRect::PointerInView(const PointerEventData& eventData) const {
    const RectTransform* vr = viewRect();
    return vr ? vr->WorldToLocal(eventData.position) : eventData.position;
}

// Requires content to be set. Listeners hear only of real changes, so a call that leaves the
// position as it was stays silent.
void ScrollRect::SetContentPosition(glm::vec2 position) {
    const glm::vec2 current = content->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        onValueChanged.Invoke();
    }
}

// Pressing the button stops a glide at once, before it is known whether a drag will follow.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button == 0) {
        velocity_ = glm::vec2(0.0f);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != 0 || !content || !isActiveAndEnabled()) {
        return;
    }
    // OnDrag measures from these two points and not from the previous event, so clamping and
    // rubber-banding do not build up from one event to the next.
    pointerStart_ = PointerInView(eventData);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != 0 || !content) {
        return;
    }
    // The content is taken to live in the view's units (it is the viewport's child).
    glm::vec2 position = contentStart_ + (PointerInView(eventData) - pointerStart_);
    // The offset first puts the content exactly at its edge; Elastic then gives part of the pull
    // back. In a view of 100, a pull of 100 too far is reduced to about 35.5 past the edge.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        Rect view, bounds;
        Bounds(view, bounds);
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0.0f) {
                position[a] -= RubberDelta(offset[a], view.size()[a]);
            }
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == 0) {
        dragging_ = false;
    }
}

// A drag cut short by disabling must be dropped here: while dragging_ is set, Update ignores the
// wheel and LateUpdate neither glides nor springs back.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::Update() {
    const float wheel = Input::mouseScrollDelta();
    const RectTransform* vr = viewRect();
    if (wheel == 0.0f || !content || !vr || dragging_) {
        return;
    }
    // Only when the view is what the pointer is over (not a pop-up in front of it).
    const glm::vec2 pointer = Input::mousePosition();
    GameObject* hit = EventSystem::RaycastUi(pointer);
    if (!vr->ContainsWorldPoint(pointer) || !hit || !hit->transform()->IsChildOf(transform())) {
        return;
    }
    // Wheel up shows what is above (or, on a horizontal view, to the left).
    glm::vec2 delta(0.0f, -wheel * scrollSensitivity);
    if (horizontal && !vertical) {
        delta = {wheel * scrollSensitivity, 0.0f};
    }
    glm::vec2 position = content->anchoredPosition() + delta;
    // Only Clamped is corrected here; an Elastic view may be wheeled past its end, and LateUpdate
    // pulls it back.
    if (movementType == ScrollMovementType::Clamped) {
        position += CalculateOffset(position - content->anchoredPosition());
    }
    velocity_ = glm::vec2(0.0f);
    SetContentPosition(position);
}

glm::vec3 ScrollRect::GetSnapToPositionToBringChildIntoView(const RectTransform& child) const {
    const RectTransform* vr = viewRect();
    const glm::vec2 view = vr ? glm::vec2(vr->localPosition()) : glm::vec2(0.0f);
    const glm::vec2 c(child.localPosition());
    return {0.0f - (view.x + c.x), 0.0f - (view.y + c.y), 0.0f};
}

// Runs on unscaled time, so scrolling goes on when the game's time scale is zero. A step of zero
// is skipped because the velocity below divides by dt.
void ScrollRect::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (!content || dt <= 0.0f) {
        return;
    }
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == ScrollMovementType::Elastic && offset[a] != 0.0f) {
                // SmoothDamp updates the speed it is given, so the spring takes over whatever
                // velocity the drag or glide left on this axis.
                float speed = velocity_[a];
                position[a] =
                    ui_detail::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at a rate
                // of 0.25, a speed of 1000 falls to 250 after one second however many frames that
                // took.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.0f) {
                    velocity_[a] = 0.0f;
                }
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == ScrollMovementType::Clamped) {
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentPosition(position);
    }
    // Blending smooths out jerky pointer movement: a 0.02 s frame takes 20% of the new velocity,
    // and a frame of 0.1 s or more takes all of it.
    if (dragging_ && inertia) {
        const glm::vec2 newVelocity = (content->anchoredPosition() - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    previousPosition_ = content->anchoredPosition();
}

// On each axis 0 shows the left or bottom end and 1 the right or top. With 300 units hidden and
// the content starting 75 below the view's minimum, the result is 0.25.
glm::vec2 ScrollRect::normalizedPosition() const {
    Rect view, bounds;
    Bounds(view, bounds);
    glm::vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        const float hidden = bounds.size()[a] - view.size()[a];
        if (hidden <= 0.001f) {
            out[a] = view.min[a] > bounds.min[a] ? 1.0f : 0.0f;
        } else {
            out[a] = (view.min[a] - bounds.min[a]) / hidden;
        }
    }
    return out;
}

// Inverts normalizedPosition: for 0.25 of 300 hidden units the content's minimum goes 75 below the
// view's. It bypasses SetContentPosition, so it also moves an axis whose scrolling is switched
// off, and `value` is not limited to 0..1.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content) {
        return;
    }
    Rect view, bounds;
    Bounds(view, bounds);
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float boundsMin = view.min[axis] - value * hidden;
    glm::vec2 position = content->anchoredPosition();
    const float moved = position[axis] + boundsMin - bounds.min[axis];
    if (std::abs(moved - position[axis]) > 0.01f) {
        position[axis] = moved;
        content->SetAnchoredPosition(position);
        velocity_[axis] = 0.0f;
        onValueChanged.Invoke();
    }
}

// The second call measures the bounds again after the first has moved the content; a change on
// both axes invokes onValueChanged twice.
void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedAxis(0, x);
}
void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedAxis(1, y);
}

} // namespace engine
