/*
 * Moves panels in and out with alpha and scale tweens. Show and Hide both go through Fade, which
 * kills the tween on the group before starting its own, so the latest call decides where the alpha
 * goes.
 */
#include "game/selection/PanelMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/vec3.hpp>

namespace game {

void PanelMotion::Fade(engine::CanvasGroup* group, float to, float seconds, std::function<void()> done) {
    engine::Tweens::Kill(group);
    auto tween = engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds);
    if (done)
        tween.OnComplete(std::move(done));
}

void PanelMotion::Show(engine::CanvasGroup* group, engine::GameObject* content) {
    if (group) {
        Fade(group, 1, kFadeInSeconds);
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    if (content) {
        engine::Transform* body = content->transform();
        engine::Tweens::Kill(body);
        // Set after the kill, so an earlier pop cannot overwrite the starting scale.
        body->SetLocalScale(glm::vec3(kPopScale));
        engine::Tweens::Scale(body, 1.0f, kPopSeconds);
    }
}

void PanelMotion::Hide(engine::GameObject& panel, engine::CanvasGroup* group) {
    if (!group) {
        panel.SetActive(false);
        return;
    }
    // Input stops before the fade starts, so the panel's buttons cannot be pressed while it is
    // still visible.
    group->blocksRaycasts = false;
    group->interactable = false;
    engine::GameObject* off = &panel;
    Fade(group, 0, kFadeOutSeconds, [off] { off->SetActive(false); });
}

} // namespace game
