/*
 * Runs the rating dialog from its opening to a single answer. Show resets what the last round left
 * behind and fades the dialog in; a star or Later then sets answered_, stops input and leads to
 * FadeOut. FadeOut deactivates the object at its end and then runs the callback. A star choice is
 * also saved, which keeps Show from opening the dialog again.
 */
#include "game/dialogs/UIRateUs.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include "game/core/GlobalController.h"
#include "game/core/TextKeys.h"
#include "game/widgets/BackStack.h"

namespace game {

namespace {
// Doesn't stop an earlier fade: callers kill the group's tweens first.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    return engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds);
}
} // namespace

void UIRateUs::Reflect(engine::FieldVisitor& v) {
    v.Field("canvas", canvas);
    v.Field("content", content);
    v.Field("txtSay", txtSay);
    v.Field("stars", stars);
    v.Method("Show", [this] { Show(); });
    v.Method("OnStarChosen", [this](int rate) { OnStarChosen(rate); });
    v.Method("Later", [this] { Later(); });
}

void UIRateUs::OnDestroy() {
    BackStack::Remove(this);
}

void UIRateUs::Show() {
    if (GlobalController::IsRated) {
        return;
    }
    engine::Log::Info("Rate-us dialog shown");
    // FadeOut left the object inactive after the last round.
    gameObject()->SetActive(true);
    answered_ = false;
    LightStars(0);
    if (txtSay) {
        txtSay->SetKey(TextKeys::kRateAsk); // a low rating replaced it with the thanks
    }
    if (content) {
        engine::Transform* body = content->transform();
        engine::Tweens::Kill(body);
        body->SetLocalScale(glm::vec3(kShowScale));
        engine::Tweens::Scale(body, 1.0f, kShowSeconds);
    }
    engine::CanvasGroup* group = canvas;
    if (!group) {
        engine::Log::Error("UIRateUs on '{0}': field 'canvas' is not set; the dialog cannot show", name());
    } else {
        engine::Tweens::Kill(group);
        // Input comes on at the end of the fade-in, so a tap meant for the screen below doesn't
        // pick a star while the dialog appears.
        FadeGroup(group, 1, kShowSeconds).OnComplete([group] {
            group->blocksRaycasts = true;
            group->interactable = true;
        });
    }
    BackStack::Push(this, [this] { Later(); });
}

void UIRateUs::OnStarChosen(int rate) {
    if (answered_) {
        return; // a second tap while the dialog fades out
    }
    // With five stars, 0 and 6 are refused. This happens before answered_ is set, so a valid
    // choice can still follow.
    if (rate < 1 || rate > static_cast<int>(stars.size())) {
        engine::Log::Error("UIRateUs on '{0}': OnStarChosen({1}) is not one of its {2} stars", name(), rate,
                           stars.size());
        return;
    }
    answered_ = true;
    StopInput();
    LightStars(rate);
    if (rate >= 4) {
        Close(true);
        if (GlobalController* global = GlobalController::Instance) {
            global->RateGame();
        }
    } else {
        if (txtSay) {
            txtSay->SetKey(TextKeys::kRateThanks);
        }
        Close(false);
    }
}

void UIRateUs::Close(bool positive) {
    // The flag takes effect at once, the saved value in later runs. Later skips this method, which
    // is why the dialog may be offered again.
    GlobalController::IsRated = true;
    engine::PlayerPrefs::SetInt("RateUs", 1);
    engine::PlayerPrefs::Save();
    FadeOut(kCloseDelay, positive ? OnRatePositive : OnClose);
}

void UIRateUs::Later() {
    if (answered_) {
        return;
    }
    // Shared with OnStarChosen, so whichever comes first wins and the closing callback isn't
    // started twice.
    answered_ = true;
    StopInput();
    FadeOut(0, OnClose);
}

void UIRateUs::LightStars(int count) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) {
            // A count of 3 lights indices 0, 1 and 2; 0 turns them all off.
            stars[i]->SetActive(static_cast<int>(i) < count);
        }
    }
}

void UIRateUs::StopInput() {
    // Taken off the stack at once, so a back press during the fade goes to whatever is next.
    BackStack::Remove(this);
    if (engine::CanvasGroup* group = canvas) {
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void UIRateUs::FadeOut(float delay, std::function<void()> then) {
    // The Ref lets the end of the fade notice that the dialog has been destroyed. The callback is
    // held by value and runs even then, so the flow waiting for it goes on.
    auto finish = [self = engine::Ref<UIRateUs>(this), then = std::move(then)] {
        if (self) {
            self->gameObject()->SetActive(false);
        }
        if (then) {
            then();
        }
    };
    engine::CanvasGroup* group = canvas;
    if (!group) {
        // Keeps the timing of the faded case: 0.2 + 0.2 = 0.4 seconds after a star, 0.2 after
        // Later.
        engine::Tweens::DelayedCall(delay + kCloseSeconds, std::move(finish)).SetTarget(this);
        return;
    }
    // Also stops an unfinished fade-in, whose completion would turn input back on.
    engine::Tweens::Kill(group);
    FadeGroup(group, 0, kCloseSeconds).SetDelay(delay).OnComplete(std::move(finish));
}

} // namespace game
