#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

class Graphic;

enum class ButtonTransition { None, ColorTint };
const EnumInfo& EnumNames(ButtonTransition);

// A clickable element: a click (press and release on it) invokes onClick while it is interactable
// (its own flag and every canvas group above it). With ColorTint its target graphic (the graphic
// on its object when not set) is tinted by state: normal, highlighted (pointer over it), pressed,
// disabled, fading over colors.fadeDuration of unscaled time.
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Event onClick;
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsInteractable() const;
    State state() const;
    // Clicks the button from code (as a tap on it would).
    void Press();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

private:
    Color TargetTint() const;
    void ApplyTint(bool instant);

    bool pressed_ = false;
    bool hovered_ = false;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0.0f;
    bool fading_ = false;
};

} // namespace engine
