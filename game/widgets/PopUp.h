#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

namespace game {

class UIButton;

// A dialog over a dimmed background: it pops in (content scale from 1/1.1 of normal to normal over
// 0.1 s, ease-out, alpha to 1 over 0.05 s) and fades out (0.1 s), on unscaled time. The button that
// opened it is switched off while it shows. The scene binds the dialog's buttons to Show, Hide and
// OnCallback. While it shows, the back key hides it (BackStack).
class PopUp : public engine::Behaviour {
public:
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kFadeInSeconds = 0.05f;
    static constexpr float kFadeOutSeconds = 0.1f;
    static constexpr float kSmallScale = 1.0f / 1.1f;
    static constexpr float kDimAlpha = 0.8f;

    engine::Ref<engine::Image> bg;            // the dimming background
    engine::Ref<engine::CanvasGroup> content; // the dialog body
    engine::Ref<engine::Text> txtContent;
    engine::Ref<UIButton> callButton; // optional: the button that opens the pop-up
    engine::Ref<UIButton> yesButton;
    engine::Event onShown; // fired as the pop-in begins

    // Showing or hiding stops the other's animation where it is, so a Hide cut short by a Show
    // never switches the background off afterwards.
    virtual void Show();
    virtual void Hide();
    void SetContent(const std::string& text);
    // The action OnCallback runs once.
    void SetCallback(std::function<void()> callback);
    // Runs the stored action, if any, and forgets it.
    void OnCallback();

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;

protected:
    std::function<void()> onYesCallback;

private:
    void StopAnimation();
    void FinishHide();
    glm::vec3 NormalScale();

    glm::vec3 normalScale_{1.0f};
    bool normalScaleKnown_ = false;
    engine::Tween scaleTween_;
    engine::Tween alphaTween_;
};

} // namespace game
