#include "game/widgets/UIBaseInteractive.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

#include "game/widgets/HandleButtonEvent.h"

#include <cmath>

namespace game {

void UIBaseInteractive::Reflect(engine::FieldVisitor& v) {
    v.Field("draggableRoot", draggableRoot);
    v.Field("IsOneTimeInteractable", IsOneTimeInteractable);
    v.Field("onPress", onPress);
    v.Field("onFingerDown", onFingerDown);
    v.Field("onFingerUp", onFingerUp);
    v.Field("maxPressThresholdX", maxPressThresholdX);
    v.Field("maxPressThresholdY", maxPressThresholdY);
    v.Field("maxDragThresholdX", maxDragThresholdX);
    v.Field("maxDragThresholdY", maxDragThresholdY);
}

bool UIBaseInteractive::IsInteractable() const {
    return isActiveAndEnabled() && engine::CanvasGroup::InteractionAllowed(*gameObject());
}

// A widget switched off in the middle of a press gets no up event from the toolkit; without this it
// would stay in its pressed look.
void UIBaseInteractive::OnDisable() {
    if (pressed_) {
        EndPress();
    }
    HandleButtonEvent::OverButtonsCount -= pointersOver_;
    pointersOver_ = 0;
}

void UIBaseInteractive::OnPointerEnter(engine::PointerEventData&) {
    ++pointersOver_;
    ++HandleButtonEvent::OverButtonsCount;
}

// An exit without an enter (the widget was switched on under the pointer) has nothing to give back.
void UIBaseInteractive::OnPointerExit(engine::PointerEventData&) {
    if (pointersOver_ > 0) {
        --pointersOver_;
        --HandleButtonEvent::OverButtonsCount;
    }
}

void UIBaseInteractive::OnPointerDown(engine::PointerEventData&) {
    if (!IsInteractable()) {
        return;
    }
    pressed_ = true;
    isDragged = false;
    currentDragFinished = false;
    dragX = dragY = 0.0f;
    onFingerDown.Invoke();
}

void UIBaseInteractive::OnPointerUp(engine::PointerEventData&) {
    if (pressed_) {
        EndPress();
    }
}

void UIBaseInteractive::EndPress() {
    pressed_ = false;
    onFingerUp.Invoke();
}

void UIBaseInteractive::OnPointerClick(engine::PointerEventData&) {
    if (!IsInteractable() || isTapped || isDragged) {
        return;
    }
    // Marked before firing, so a handler that clicks again cannot fire a one-time widget twice. A
    // press that turned into a drag does not use up a one-time widget.
    if (IsOneTimeInteractable) {
        isTapped = true;
    }
    onPress.Invoke();
}

void UIBaseInteractive::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* root = draggableRoot.get()) {
        root->OnInitializePotentialDrag(eventData);
    }
}

void UIBaseInteractive::OnBeginDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* root = draggableRoot.get()) {
        root->OnBeginDrag(eventData);
    }
    if (rootOnBeginDrag) {
        rootOnBeginDrag(eventData);
    }
}

void UIBaseInteractive::OnDrag(engine::PointerEventData& eventData) {
    dragX = std::abs(eventData.position.x - eventData.pressPosition.x);
    dragY = std::abs(eventData.position.y - eventData.pressPosition.y);
    isDragged = dragX >= maxPressThresholdX || dragY >= maxPressThresholdY;
    if (!currentDragFinished && (dragX > maxDragThresholdX || dragY > maxDragThresholdY)) {
        currentDragFinished = true;
        if (pressed_) {
            onFingerUp.Invoke(); // lets go visually; the press itself ends at release
        }
    }
    if (engine::ScrollRect* root = draggableRoot.get()) {
        root->OnDrag(eventData);
    }
}

void UIBaseInteractive::OnEndDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* root = draggableRoot.get()) {
        root->OnEndDrag(eventData);
    }
    if (rootOnEndDrag) {
        rootOnEndDrag(eventData);
    }
}

} // namespace game
