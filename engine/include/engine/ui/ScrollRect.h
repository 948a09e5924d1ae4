#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
const EnumInfo& EnumNames(ScrollMovementType);

// A scroll view: drags move `content` inside `viewport` (this object's rectangle when not set)
// along the enabled axes. Past the content's ends an Elastic view follows the finger with a
// growing resistance and springs back in `elasticity` seconds after release; a Clamped view
// stops at the ends. With inertia the content keeps moving after release, its speed decaying by
// decelerationRate per second. The mouse wheel over the view scrolls it too. Runs on unscaled time.
//
// The drag handlers are public so that widgets can hand a drag that began on them to the view
// behind them.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units the content moves per notch of the mouse wheel over the view.
    float scrollSensitivity = 60.0f;
    // Invoked when the content moves.
    Event onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // 0 shows the content's left (bottom) end, 1 its right (top) end; per axis.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // The content's local position that brings one of its children into view: minus the sum of
    // the viewport's and the child's local positions (x, y; z 0).
    glm::vec3 GetSnapToPositionToBringChildIntoView(const RectTransform& child) const;

    // How far the content must move (in its parent's units) to sit inside its ends if it moved by
    // `delta` first: zero when it is already inside.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;

private:
    RectTransform* viewRect() const;
    // The content's rectangle and the view's, in the view's local space; a content smaller than
    // the view is widened to it around the content's pivot.
    void Bounds(Rect& view, Rect& contentBounds) const;
    glm::vec2 PointerInView(const PointerEventData& eventData) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(int axis, float value);

    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool dragging_ = false;
};

} // namespace engine
