/*
 * Runs a dialog's show and hide cycle with two tween handles, one for scale and one for alpha.
 * Both directions first kill what is running, then animate from the current alpha. Show disables
 * the calling button and registers with BackStack; Hide unregisters at once, but leaves switching
 * off the background and re-enabling the button to FinishHide, which runs when the fade ends. Each
 * bound reference may be empty, and its step is then skipped.
 */
#include "game/widgets/PopUp.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/core/GlobalController.h"
#include "game/widgets/BackStack.h"
#include "game/widgets/UIButton.h"

namespace game {

namespace {
// The lambdas hold the raw group pointer; the group is also passed as the tween's target.
// SetUpdate(true) keeps the fade running on unscaled time, so a paused game can still open and
// close dialogs.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    return engine::Tweens::To(
               group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds)
        .SetUpdate(true);
}
} // namespace

void PopUp::Reflect(engine::FieldVisitor& v) {
    v.Field("bg", bg);
    v.Field("content", content);
    v.Field("txtContent", txtContent);
    v.Field("callButton", callButton);
    v.Field("yesButton", yesButton);
    v.Field("onShown", onShown);
    v.Method("Show", [this] { Show(); });
    v.Method("Hide", [this] { Hide(); });
    v.Method("SetContent", [this](const std::string& text) { SetContent(text); });
    v.Method("OnCallback", [this] { OnCallback(); });
}

void PopUp::Awake() {
    NormalScale();
}

// The content's authored scale, read before the first pop-in shrinks it.
glm::vec3 PopUp::NormalScale() {
    // Read once only: a later read could catch the content shrunk by a tween, and each show would
    // then take a smaller size as normal. While content is unbound the flag stays false, so a
    // later call can still read it.
    if (!normalScaleKnown_ && content) {
        normalScale_ = content->transform()->localScale();
        normalScaleKnown_ = true;
    }
    return normalScale_;
}

void PopUp::StopAnimation() {
    scaleTween_.Kill();
    alphaTween_.Kill();
}

void PopUp::Show() {
    // Must come first: a hide still fading would otherwise reach FinishHide and switch off the
    // background of the dialog now opening.
    StopAnimation();
    if (UIButton* caller = callButton.get()) {
        caller->SetEnabled(false);
    }
    if (engine::Image* dim = bg.get()) {
        dim->gameObject()->SetActive(true);
        dim->color = engine::Color{0, 0, 0, kDimAlpha};
    }
    engine::CanvasGroup* group = content.get();
    const glm::vec3 normal = NormalScale();
    if (group) {
        group->blocksRaycasts = true;
        group->interactable = true;
        // Scale restarts from the small size on every Show, while alpha continues from wherever it
        // stands. An authored scale of 1.1 starts at 1.0 and grows back to 1.1.
        group->transform()->SetLocalScale(normal * kSmallScale);
    }
    // Listeners run while the content is still small and before the new tweens exist.
    onShown.Invoke();
    if (group) {
        scaleTween_ = engine::Tweens::Scale(group->transform(), normal, kPopSeconds)
                          .SetEase(engine::Ease::OutQuad)
                          .SetUpdate(true);
        alphaTween_ = FadeGroup(group, 1.0f, kFadeInSeconds);
    }
    if (GlobalController* global = GlobalController::Instance) {
        global->HideBanner(); // the banner is not brought back by Hide
    }
    BackStack::Push(this, [this] { Hide(); });
}

void PopUp::Hide() {
    // Does nothing when the back key started this hide, since CloseTop has already taken the entry
    // out.
    BackStack::Remove(this);
    StopAnimation();
    engine::CanvasGroup* group = content.get();
    if (group) {
        scaleTween_ = engine::Tweens::Scale(group->transform(), NormalScale() * kSmallScale, kPopSeconds)
                          .SetEase(engine::Ease::OutQuad)
                          .SetUpdate(true);
        // Input is cut as the fade starts, so a dialog on its way out cannot be pressed again.
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    if (engine::Image* dim = bg.get()) {
        dim->color = engine::Color::Clear();
    }
    // Holds a Ref rather than a bare this, so a pop-up destroyed before the delay ends is skipped.
    auto finish = [self = engine::Ref<PopUp>(this)] {
        if (PopUp* popUp = self.get()) {
            popUp->FinishHide();
        }
    };
    if (group) {
        alphaTween_ = FadeGroup(group, 0.0f, kFadeOutSeconds).OnComplete(finish);
    } else {
        // With no content to fade, a timer of the same length stands in. Keeping it in alphaTween_
        // lets StopAnimation cancel it like a fade.
        alphaTween_ = engine::Tweens::DelayedCall(kFadeOutSeconds, finish).SetUpdate(true);
    }
}

void PopUp::FinishHide() {
    if (engine::Image* dim = bg.get()) {
        dim->gameObject()->SetActive(false);
    }
    if (UIButton* caller = callButton.get()) {
        caller->SetEnabled(true);
    }
}

void PopUp::SetContent(const std::string& text) {
    if (engine::Text* label = txtContent.get()) {
        label->text = text;
    }
}

void PopUp::SetCallback(std::function<void()> callback) {
    onYesCallback = std::move(callback);
}

void PopUp::OnCallback() {
    if (!onYesCallback) {
        return;
    }
    // Cleared before it runs: the action may set a new one, or close this pop-up.
    auto callback = std::move(onYesCallback);
    onYesCallback = nullptr;
    callback();
}

} // namespace game
