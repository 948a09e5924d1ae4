#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

#include <functional>

namespace engine {
class ScrollRect;
}

namespace game {

// The pointer-handling base of the game's buttons and toggles. It tells a tap from a drag by how far
// the pointer moved from the press (screen pixels, per axis), can fire once only, and hands every
// drag that begins on it to the scroll view behind it, so a list of buttons still scrolls.
//
// A widget that is disabled, or under a canvas group that is not interactable, ignores presses and
// clicks; drags still reach the scroll view.
//
// Every pointer over the widget counts in the line drawer's guard (HandleButtonEvent's
// OverButtonsCount), so a press on a game button never starts a stroke. A widget switched off or
// destroyed under the pointer gets no exit event, so it gives back what it counted itself.
class UIBaseInteractive : public engine::Behaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler,
                          public engine::IInitializePotentialDragHandler,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    using DragCallback = std::function<void(engine::PointerEventData&)>;

    // The current press moved too far to count as a tap.
    bool isDragged = false;
    // The current press moved so far that the widget was released visually (onFingerUp fired).
    bool currentDragFinished = false;
    // Distance of the pointer from where the press began, screen pixels.
    float dragX = 0.0f;
    float dragY = 0.0f;
    // Optional scroll view that receives the drags beginning on this widget.
    engine::Ref<engine::ScrollRect> draggableRoot;
    // Optional code callbacks told of drag begin and end (after draggableRoot).
    DragCallback rootOnBeginDrag;
    DragCallback rootOnEndDrag;
    // After the first tap the widget fires no more.
    bool IsOneTimeInteractable = false;
    engine::Event onPress;      // a tap
    engine::Event onFingerDown; // a press begins
    engine::Event onFingerUp;   // a press ends, or is dragged past the drag thresholds
    // A one-time widget has fired.
    bool isTapped = false;
    // Screen pixels a press may move and still count as a tap.
    float maxPressThresholdX = 100.0f;
    float maxPressThresholdY = 100.0f;
    // Screen pixels after which a press is released visually.
    float maxDragThresholdX = 400.0f;
    float maxDragThresholdY = 400.0f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDisable() override;

    // Enabled, active, and every canvas group above allows interaction.
    bool IsInteractable() const;
    // A press that began on this widget has not ended yet.
    bool IsPressed() const { return pressed_; }

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    void EndPress();

    bool pressed_ = false;
    int pointersOver_ = 0; // counted in HandleButtonEvent::OverButtonsCount
};

} // namespace game
