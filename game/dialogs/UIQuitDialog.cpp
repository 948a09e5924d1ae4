/*
 * Opens and closes the quit question through its canvas group, without deactivating the object.
 * Show turns input on, starts the tweens and enters the dialog in BackStack; Hide undoes this and
 * fades it out. Quit goes straight to the application.
 */
#include "game/dialogs/UIQuitDialog.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include "game/widgets/BackStack.h"

namespace game {

namespace {
// Ends the running fade first, so a Show during a Hide doesn't leave two tweens pulling alpha in
// opposite directions. The new one starts from the alpha reached so far.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    engine::Tweens::Kill(group);
    return engine::Tweens::To(
               group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds)
        .SetUpdate(true);
}
} // namespace

void UIQuitDialog::Reflect(engine::FieldVisitor& v) {
    v.Field("canvas", canvas);
    v.Field("content", content);
    v.Method("Show", [this] { Show(); });
    v.Method("Hide", [this] { Hide(); });
    v.Method("Quit", [this] { Quit(); });
}

// The stack entry captures this object's raw pointer, so it must not outlive the dialog.
void UIQuitDialog::OnDestroy() {
    BackStack::Remove(this);
}

// Goes by the input flag, not alpha: it turns false as soon as Hide starts, while the fade still
// runs.
bool UIQuitDialog::IsShown() const {
    return canvas && canvas->blocksRaycasts;
}

void UIQuitDialog::Show() {
    engine::CanvasGroup* group = canvas;
    if (!group) {
        engine::Log::Error("UIQuitDialog on '{0}': field 'canvas' is not set", name());
        return;
    }
    group->blocksRaycasts = true;
    group->interactable = true;
    FadeGroup(group, 1, kPopSeconds);
    if (content) {
        engine::Transform* body = content->transform();
        // Reopening quickly would otherwise leave an earlier scale tween working against the reset
        // to kPopScale.
        engine::Tweens::Kill(body);
        body->SetLocalScale(glm::vec3(kPopScale));
        engine::Tweens::Scale(body, 1.0f, kPopSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
    BackStack::Push(this, [this] { Hide(); });
}

void UIQuitDialog::Hide() {
    BackStack::Remove(this);
    if (engine::CanvasGroup* group = canvas) {
        group->blocksRaycasts = false;
        group->interactable = false;
        FadeGroup(group, 0, kFadeSeconds);
    }
}

void UIQuitDialog::Quit() {
    engine::Log::Info("The player left the game from the home screen");
    if (engine::Application::Exists()) {
        engine::Application::Get().Quit(0);
    }
}

} // namespace game
