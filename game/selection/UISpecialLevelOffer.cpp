/*
 * Runs the pop-up that offers a special level, from its pop-in to the OnClose callback. Show
 * starts the fade, the pop and the first ad fill, and a coroutine reveals the skip button later.
 * Update retries the ad slot until adFilled_ is set. The rewarded video leads to PlaySpecialLevel
 * and the skip button to Skip, and both end in Close.
 */
#include "game/selection/UISpecialLevelOffer.h"

#include "engine/co/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include "game/ads/NativeAdsObject.h"
#include "game/ads/NetworkAdsController.h"
#include "game/core/GlobalController.h"
#include "game/selection/NativeCard.h"
#include "game/stage/StageController.h"
#include "game/widgets/BackStack.h"

#include <utility>

namespace game {

void UISpecialLevelOffer::Reflect(engine::FieldVisitor& v) {
    v.Field("content", content);
    v.Field("canvas", canvas);
    v.Field("nao", nao);
    v.Field("levelAvatar", levelAvatar);
    v.Field("btnSkip", btnSkip);
    v.Method("WatchAdsPlay", [this] { WatchAdsPlay(); });
    v.Method("Skip", [this] { Skip(); });
}

void UISpecialLevelOffer::Show(const LevelAsset& level) {
    if (levelAvatar)
        levelAvatar->sprite = level.Avatar;
    engine::Transform* body = content ? content->transform() : nullptr;
    if (body) {
        // The old pop is killed and the start scale set before the object is activated, so it does
        // not appear at its previous size.
        engine::Tweens::Kill(body);
        body->SetLocalScale(glm::vec3(kPopScale));
    }
    gameObject()->SetActive(true);
    shown_ = true;
    if (canvas) {
        engine::CanvasGroup* group = canvas;
        engine::Tweens::Kill(group);
        engine::Tweens::To(
            group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
            kShowSeconds)
            .OnComplete([group] {
                // The group is switched to taking input only when the fade completes, kShowSeconds
                // after the start.
                group->blocksRaycasts = true;
                group->interactable = true;
            });
    }
    if (body)
        engine::Tweens::Scale(body, 1.0f, kShowSeconds);
    // Cleared on each Show, so a reused pop-up takes a new ad. If the slot is empty now, the flag
    // stays false and Update goes on trying.
    adFilled_ = false;
    if (NetworkAdsController* network = NetworkAdsController::Instance(); network && nao) {
        adFilled_ = NativeCard::Fill(nao, network->nativeAdForSpecialLevelPopup,
                                     &NetworkAdsController::ParseNativeAdToSpecialLevelPopup);
    } else if (nao) {
        nao->Parse(nullptr);
    }
    StartCoroutine(CoRevealSkip());
}

engine::Co UISpecialLevelOffer::CoRevealSkip() {
    co_await engine::Wait(kSkipDelay);
    if (btnSkip)
        btnSkip->SetActive(true);
    // Once skipping is allowed, the back key skips too.
    BackStack::Push(this, [self = engine::Ref<UISpecialLevelOffer>(this)] {
        if (self)
            self->Skip();
    });
}

void UISpecialLevelOffer::Update() {
    NetworkAdsController* network = NetworkAdsController::Instance();
    // Close clears shown_ before its fade, so a pop-up on its way out takes no ad from the slot.
    if (!shown_ || adFilled_ || !nao || !network || !network->nativeAdForSpecialLevelPopup) {
        return;
    }
    adFilled_ = NativeCard::Fill(nao, network->nativeAdForSpecialLevelPopup,
                                 &NetworkAdsController::ParseNativeAdToSpecialLevelPopup);
}

void UISpecialLevelOffer::WatchAdsPlay() {
    if (!GlobalController::Instance) {
        return;
    }
    // The video can outlast the pop-up, so the callback tests a Ref before using it.
    GlobalController::Instance->ShowRewardedVideo(
        [self = engine::Ref<UISpecialLevelOffer>(this)] {
            if (self)
                self->PlaySpecialLevel();
        },
        "Special");
}

void UISpecialLevelOffer::PlaySpecialLevel() {
    if (StageController::Instance)
        StageController::Instance->showingInter = false;
    // Set before Close, so OnClose already sees the Special type; Skip leaves the type as it was.
    GlobalController::CurrentLevelType = LevelType::Special;
    Close();
}

void UISpecialLevelOffer::Skip() {
    Close();
}

void UISpecialLevelOffer::Close() {
    BackStack::Remove(this);
    shown_ = false;
    engine::GameObject* popUp = gameObject();
    auto closed = [this, popUp] {
        popUp->SetActive(false);
        // OnClose is emptied before it is called, so it runs once, and a new callback assigned
        // during the call is kept.
        if (auto onClose = std::exchange(OnClose, nullptr))
            onClose();
    };
    // Without a canvas there is no fade, so OnClose runs inside this call instead of kHideSeconds
    // later.
    if (!canvas) {
        closed();
        return;
    }
    engine::CanvasGroup* group = canvas;
    group->blocksRaycasts = false;
    group->interactable = false;
    // An opening fade still running would raise the alpha again and turn input back on at its end,
    // so it is killed first.
    engine::Tweens::Kill(group);
    engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, kHideSeconds)
        .OnComplete(std::move(closed));
}

} // namespace game
