/*
 * Shows the game scene's screens to match GlobalController::CurrentStage and runs the timed
 * effects between them. Callers set the stage first, then SwitchStageUI shows or hides the canvas
 * groups at once, or fades them, and lifts the cover. A level change goes through ShowLevelBreak,
 * which does its work at the moment the cover is opaque; a finished level goes through ShowGameEnd
 * and is undone by ClearResultScreen or ResetUIInGame. All of these share the same groups, cover
 * and backdrop, so a step that sets a value directly first kills the animation that may still be
 * writing it.
 */
#include "game/stage/GameUIController.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/analytics/AnalyticsController.h"
#include "game/core/AssetController.h"
#include "game/core/DataController.h"
#include "game/core/GlobalController.h"
#include "game/core/TextKeys.h"
#include "game/effects/CoinFlight.h"
#include "game/effects/OneShotEffect.h"
#include "game/stage/CameraController.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/GameUISound.h"
#include "game/stage/LevelSelectorPanelBase.h"
#include "game/stage/StageController.h"
#include "game/stage/UIRateUsBase.h"
#include "game/stage/UISpecialLevelOfferBase.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {

namespace {

// Starts from the alpha the image has now and changes alpha alone. Earlier fades of the image are
// not stopped here: the cover's callers do that through coverTween_, the backdrop's through
// HideResultBackdrop.
engine::Tween FadeImage(engine::Image* image, float to, float seconds) {
    return engine::Tweens::To(
        image, [image] { return image->color.a; }, [image](float a) { image->color.a = a; }, to, seconds);
}

// The group's earlier animation is killed first, so two fades never write the same alpha, and the
// replaced fade's completion is dropped with it. blocksRaycasts is left to the caller, which
// decides whether input changes before or after the fade.
engine::Tween FadeGroup(engine::CanvasGroup* group, float to, float seconds) {
    engine::Tweens::Kill(group);
    return engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, to, seconds);
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Some item of the catalogue is unlocked but not yet among the owned ids.
bool HasUnclaimed(const std::vector<ShopItemData>& items, const std::vector<int>& owned) {
    // With items 1, 2 and 3 unlocked and ids 1 and 2 owned, item 3 makes this true. An empty
    // catalogue gives false.
    return std::any_of(items.begin(), items.end(), [&](const ShopItemData& item) {
        return item.IsUnlocked() && !Contains(owned, item.ID);
    });
}

} // namespace

bool GameUIController::IsUIMatchWidth() {
    const glm::vec2 fixed = GlobalController::FixedStageResolution;
    // Both sides are cast before dividing, as an integer division would give 0 for every portrait
    // screen. If the fixed resolution were 1080 x 1920 (0.5625), a 1080 x 2400 screen (0.45) would
    // match the width and a 1536 x 2048 one (0.75) the height. An equal ratio matches the height.
    float screenRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    return screenRatio < fixed.x / fixed.y;
}

// The strings are the keys that tie scene data to the members, and the methods are what its
// buttons and toggles call. A renamed key no longer matches scenes that store the old one.
void GameUIController::Reflect(engine::FieldVisitor& v) {
    v.Field("canvasScalers", canvasScalers);
    v.Field("cover", cover);
    v.Field("rateUI", rateUI);
    v.Field("btnToggleUI", btnToggleUI);
    v.Field("btnHint", btnHint);
    v.Field("uiToToggles", uiToToggles);
    v.Field("uiInGame", uiInGame);
    v.Field("shopNoti", shopNoti);
    v.Field("shopNotiHome", shopNotiHome);
    v.Field("startUI", startUI);
    v.Field("txtCoin", txtCoin);
    v.Field("txtCoinHome", txtCoinHome);
    v.Field("coinFlight", coinFlight);
    v.Field("inGameUI", inGameUI);
    v.Field("btnSkip", btnSkip);
    v.Field("btnLevelSpecialSelector", btnLevelSpecialSelector);
    v.Field("resultCover", resultCover);
    v.Field("resultWin", resultWin);
    v.Field("resultFail", resultFail);
    v.Field("eVictory", eVictory);
    v.Field("levelCurrent", levelCurrent);
    v.Field("txtReward", txtReward);
    v.Field("uiSpecialLevelOffer", uiSpecialLevelOffer);
    v.Field("drawPhysicsLine", drawPhysicsLine);
    v.Field("levelSelectorUI", levelSelectorUI);
    v.Field("specialSelectorUI", specialSelectorUI);
    v.Method("Hint", [this] { Hint(); });
    v.Method("ToggleSound", [this](bool isOn) { ToggleSound(isOn); });
    v.Method("ToggleUI", [this] { ToggleUI(); });
    v.Method("ShowLevelSelector", [this] { ShowLevelSelector(); });
    v.Method("HideLevelSelector", [this] { HideLevelSelector(); });
    v.Method("ShowSpecialLevelSelector", [this] { ShowSpecialLevelSelector(); });
    v.Method("HideLevelSpecialSelector", [this] { HideLevelSpecialSelector(); });
    v.Method("UpdateShopNoti", [this] { UpdateShopNoti(); });
    v.Method("SetUIInGame", [this](bool b) { SetUIInGame(b); });
    v.Method("ResetUIInGame", [this] { ResetUIInGame(); });
}

void GameUIController::OnEnable() {
    // The setup must not repeat when the object is switched off and on again: the backdrop's
    // stored scale and alpha could then be read in the middle of an animation and kept as the
    // resting values.
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    Instance.Register(this);
    bool testing = GlobalController::Instance && GlobalController::Instance->ForTesting;
    // This sets the flag alone; the objects of uiToToggles keep their state until ToggleUI inverts
    // it. In a testing run it starts false, so the first press switches them on.
    isUION = !testing;
    if (btnToggleUI) {
        btnToggleUI->SetActive(testing);
    }
    if (resultCover) {
        // Read before ShowGameEnd can animate the backdrop; HideResultBackdrop returns to these
        // two values.
        resultCoverScale_ = resultCover->transform()->localScale();
        resultCoverAlpha_ = resultCover->color.a;
    }
    // The counter starts at the player's coins, or counts up to them from what the last counter
    // showed; UpdateCoin animates it from there.
    if (txtCoin && DataController::Instance) {
        const int coins = DataController::Instance->Data.Coin;
        // With 100 last shown and 125 owned, the text starts at "100" and counts to 125 in one
        // second. A ShownCoin of -1, or one equal to the coins, sets the text directly.
        if (ShownCoin >= 0 && ShownCoin != coins) {
            txtCoin->text = std::to_string(ShownCoin);
            UpdateCoin(ShownCoin, coins, kCoinCountSeconds, nullptr);
        } else {
            txtCoin->text = std::to_string(coins);
            ShownCoin = coins;
        }
    }
    // Checked here as well as in UpdateShopNoti, so that a scene without the dot reports no error
    // merely by being enabled.
    if (shopNoti) {
        UpdateShopNoti();
    }
    ApplyCanvasScaling();
}

void GameUIController::OnDestroy() {
    Instance.Release(this);
}

bool GameUIController::Has(const engine::RefBase& ref, const char* field) {
    if (ref) {
        return true;
    }
    // insert returns true in `second` just for a name not yet in the set, which limits the log to
    // one line per field. The set belongs to the instance, so the controller of a newly loaded
    // scene reports again.
    if (reported_.insert(field).second) {
        engine::Log::Error("GameUIController on '{0}': field '{1}' is not set", gameObject()->name(), field);
    }
    return false;
}

// Runs once, from the first enabling, so the match follows the screen size of that moment.
void GameUIController::ApplyCanvasScaling() {
    float match = IsUIMatchWidth() ? 0.0f : 1.0f;
    for (auto& scaler : canvasScalers) {
        if (scaler) {
            scaler->matchWidthOrHeight = match;
        }
    }
}

// Needs a non-null group; callers test it with Has. The kill matters for more than alpha: a result
// screen still fading in would otherwise finish later and turn its input back on while hidden.
void GameUIController::SetGroupShown(engine::CanvasGroup* group, bool shown) {
    engine::Tweens::Kill(group);
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
}

void GameUIController::SwitchStageUI(bool willFadeCover) {
    ShowStageScreens();
    if (willFadeCover) {
        FadeCoverOut(kCoverFadeOutSeconds, 0);
    }
    StopConfetti(false);
}

// Reads CurrentStage and never sets it. StageScreen::None leaves the screens as they are.
void GameUIController::ShowStageScreens() {
    switch (GlobalController::CurrentStage) {
    case StageScreen::LevelSelector:
        if (Has(inGameUI, "inGameUI"))
            SetGroupShown(inGameUI, false);
        if (Has(startUI, "startUI"))
            SetGroupShown(startUI, false);
        break;
    case StageScreen::InGame: {
        bool special = GlobalController::CurrentLevelType == LevelType::Special;
        if (Has(btnSkip, "btnSkip"))
            btnSkip->SetActive(!special);
        if (Has(levelCurrent, "levelCurrent"))
            levelCurrent->gameObject()->SetActive(!special);
        if (Has(btnLevelSpecialSelector, "btnLevelSpecialSelector"))
            btnLevelSpecialSelector->SetActive(!special);
        // A level that is already over gets its in-game screen faded away instead of shown. Code
        // that restarts play must therefore clear IsOver before coming here, as ResetUIInGame
        // does.
        bool over = StageController::Instance && StageController::Instance->IsOver;
        if (over) {
            if (Has(inGameUI, "inGameUI")) {
                // Input goes off before the fade starts, so the buttons can't be pressed while
                // they are still visible.
                inGameUI->blocksRaycasts = false;
                FadeGroup(inGameUI, 0, kInGameFadeOutSeconds);
            }
        } else {
            if (Has(inGameUI, "inGameUI"))
                SetGroupShown(inGameUI, true);
            if (Has(startUI, "startUI"))
                SetGroupShown(startUI, false);
        }
        break;
    }
    case StageScreen::Home:
        if (Has(inGameUI, "inGameUI"))
            SetGroupShown(inGameUI, false);
        if (Has(startUI, "startUI"))
            SetGroupShown(startUI, true);
        break;
    case StageScreen::None:
        break;
    }
}

// The image keeps blocking input through the delay and the fade, and lets it pass when the fade
// completes. A fade-out that is replaced midway never reaches that point, so the tween that
// replaces it takes over the job of releasing input.
void GameUIController::FadeCoverOut(float duration, float delay) {
    if (!Has(cover, "cover")) {
        return;
    }
    coverTween_.Kill();
    engine::Image* image = cover;
    coverTween_ =
        FadeImage(image, 0, duration).SetDelay(delay).OnComplete([image] { image->raycastTarget = false; });
}

void GameUIController::ShowInGameUI(int level) {
    // Shows whichever screen CurrentStage names, so the stage must be InGame by now. The label is
    // set afterwards because ShowLevelBreak blanked it under the cover.
    SwitchStageUI(true);
    if (Has(levelCurrent, "levelCurrent")) {
        levelCurrent->SetKey(TextKeys::kLevelLabel, {{"n", std::to_string(level)}});
    }
}

void GameUIController::UpdateLevelProgress(float) {}

// With duration 0.5, delay 0.2 and hideCover, the cover is opaque at 0.5 s, the callback runs
// then, the fade-out starts at 0.7 s and input is free at 1.2 s.
void GameUIController::ShowLevelBreak(std::function<void()> callback, float duration, float delay,
                                      bool hideCover) {
    coverTween_.Kill();
    auto afterFadeIn = [this, callback = std::move(callback), duration, delay, hideCover] {
        if (levelCurrent) {
            levelCurrent->SetKey("");
            levelCurrent->text.clear();
        }
        if (hideCover) {
            FadeCoverOut(duration, delay);
        }
        // Runs after the fade-out has been set up, so a callback that starts its own cover fade
        // replaces that one rather than being replaced by it.
        if (callback) {
            callback();
        }
    };
    // The callback still comes after `duration`, and the call is kept in coverTween_, so a second
    // break replaces it just as it would a visible fade.
    if (!Has(cover, "cover")) {
        // The transition still happens, only unseen.
        coverTween_ = engine::Tweens::DelayedCall(duration, std::move(afterFadeIn)).SetTarget(this);
        return;
    }
    // Blocks input from the first moment, while the cover is still transparent. Without hideCover
    // it stays blocked until a later FadeCoverOut, such as that of SwitchStageUI(true).
    cover->raycastTarget = true;
    coverTween_ = FadeImage(cover, 1, duration).OnComplete(std::move(afterFadeIn));
}

void GameUIController::ShowGameEnd(bool win) {
    if (Has(resultCover, "resultCover")) {
        // The backdrop grows unseen and then fades in, so no grey box grows behind the panel.
        engine::Image* backdrop = resultCover;
        const float alpha = resultCoverAlpha_;
        backdrop->color.a = 0;
        // The fade is chained to the end of the growth: 0.4 s unseen, then 0.15 s of fading, so
        // the backdrop is complete at 0.55 s. The result panel does not wait for it and is opaque
        // at 0.2 s.
        engine::Tweens::Scale(backdrop->transform(), glm::vec3(1.0f), kResultCoverSeconds)
            .OnComplete([backdrop, alpha] { FadeImage(backdrop, alpha, kResultCoverFadeSeconds); });
    }
    if (Has(inGameUI, "inGameUI")) {
        inGameUI->blocksRaycasts = false;
        FadeGroup(inGameUI, 0, kResultInGameFadeSeconds);
    }
    // The amount is read now, so the stage's `earning` must be final before the win is shown.
    if (win && txtReward && StageController::Instance) {
        txtReward->SetKey(TextKeys::kWinReward,
                          {{"coins", std::to_string(StageController::Instance->earning)}});
    }
    engine::Ref<engine::CanvasGroup>& result = win ? resultWin : resultFail;
    // A missing panel ends the method here, with the backdrop and the in-game fade already under
    // way.
    if (!Has(result, win ? "resultWin" : "resultFail")) {
        return;
    }
    engine::CanvasGroup* group = result;
    FadeGroup(group, 1, kResultFadeInSeconds).OnComplete([group] { group->blocksRaycasts = true; });
}

void GameUIController::ClearResultScreen() {
    if (Has(resultWin, "resultWin"))
        SetGroupShown(resultWin, false);
    if (Has(resultFail, "resultFail"))
        SetGroupShown(resultFail, false);
    HideResultBackdrop();
    StopConfetti(true);
}

void GameUIController::HideResultBackdrop() {
    if (resultCover) {
        // Back to how the scene stores it, so a result screen shown again without a reload pops it again.
        engine::Tweens::Kill(resultCover->transform());
        // The growth runs on the transform and the fade on the image, so each is stopped through
        // its own target. The growth goes first, since its completion is what starts the fade.
        engine::Tweens::Kill(resultCover.get());
        resultCover->transform()->SetLocalScale(resultCoverScale_);
        resultCover->color.a = resultCoverAlpha_;
    }
}

void GameUIController::ShowConfetti() {
    // Without confetti the firework sound is skipped too.
    if (!eVictory) {
        return;
    }
    // A confetti template (with a ParticleRecycler) plays a pooled copy; other confetti plays in place.
    OneShotEffect::Play(*eVictory);
    if (Sound) {
        Sound->FireWork();
    }
}

void GameUIController::StopConfetti(bool clear) {
    if (!eVictory) {
        return;
    }
    OneShotEffect::Stop(*eVictory, clear);
}

void GameUIController::UpdateCoin(int previousValue, int value, float duration,
                                  std::function<void()> callback) {
    if (!Has(txtCoin, "txtCoin")) {
        // The callback waits as long as the count would have taken, so the caller's flow keeps its
        // timing. ShownCoin stays as it was, which lets the next counter make up the difference.
        if (callback) {
            engine::Tweens::DelayedCall(duration, std::move(callback)).SetTarget(this);
        }
        return;
    }
    // Takes the final value at once, not the number on screen. If the scene changes in mid-count,
    // the next counter does not repeat the count.
    ShownCoin = value;
    engine::Text* text = txtCoin;
    engine::Tweens::Kill(text->gameObject());
    engine::Transform* counter = text->transform();
    // The pop takes 0.3 s whatever `duration` is. Both scales are absolute, so a pop that starts
    // during another still ends at 1.
    engine::Tweens::Scale(counter, kCoinPopScale, kCoinPopUpSeconds).OnComplete([counter] {
        engine::Tweens::Scale(counter, 1.0f, kCoinPopDownSeconds);
    });
    // Rounds to the nearest whole number: 112.5 is shown as 113.
    auto count = engine::Tweens::Value(static_cast<float>(previousValue), static_cast<float>(value), duration,
                                       [text](float v) { text->text = std::to_string(std::lround(v)); })
                     .SetTarget(text);
    if (callback) {
        count.OnComplete(std::move(callback));
    }
}

namespace {
// Corners 0 and 2 lie opposite each other, so their midpoint is the centre wherever the pivot
// sits: (0, 0) and (200, 100) give (100, 50). An element without a RectTransform gives its plain
// position.
glm::vec3 RectCentre(const engine::Component& element) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(element.transform());
    if (!rect)
        return element.transform()->position();
    const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
    return 0.5f * (corners[0] + corners[2]);
}
} // namespace

void GameUIController::FlyRewardCoins() {
    // CurrentStage must already name the screen that comes next. A home screen without its own
    // counter falls back to txtCoin.
    const engine::Text* counter = GlobalController::CurrentStage == StageScreen::Home && txtCoinHome
                                      ? txtCoinHome.get()
                                      : txtCoin.get();
    // These references are optional, so nothing is reported. The flight is purely visual: neither
    // the coins nor the counter's text change here.
    if (!coinFlight || !txtReward || !counter) {
        return;
    }
    coinFlight->Fly(RectCentre(*txtReward), RectCentre(*counter));
}

void GameUIController::UpdateShopNoti() {
    if (!Has(shopNoti, "shopNoti")) {
        return;
    }
    const AssetController* catalogue = AssetController::Instance;
    const DataController* data = DataController::Instance;
    // Stays false while the catalogue or the player's data is absent, which switches the dots off
    // rather than leaving them as they were.
    bool due = false;
    if (catalogue && data) {
        due = HasUnclaimed(catalogue->ListSkinItemData, data->Data.SkinIDs) ||
              HasUnclaimed(catalogue->ListWeaponItemData, data->Data.WeaponIDs);
    }
    shopNoti->SetActive(due);
    if (shopNotiHome) {
        shopNotiHome->SetActive(due);
    }
}

void GameUIController::Hint() {
    GlobalController* global = GlobalController::Instance;
    if (!global) {
        engine::Log::Error("GameUIController: no GlobalController, the hint video cannot be requested");
        return;
    }
    global->ShowRewardedVideo(
        [self = engine::Ref<GameUIController>(this)] {
            if (!self) {
                return;
            }
            if (self->Has(self->btnHint, "btnHint")) {
                self->btnHint->SetActive(false);
            }
            // Looked up when the callback runs, so the hint goes to the level that is current
            // then.
            if (GamePlayController::Instance) {
                GamePlayController::Instance->Hint(true);
            }
            if (AnalyticsController* analytics = AnalyticsController::Instance()) {
                std::string level = StageController::LevelText(GlobalController::CurrentLevelIndex);
                analytics->LogCustomEvent("hint_level_" + level, "level", level);
            }
        },
        "Hint");
}

void GameUIController::ToggleSound(bool) {
    GlobalController::IsSoundOn = !GlobalController::IsSoundOn;
    if (Sound) {
        if (GlobalController::IsSoundOn) {
            Sound->Unmute();
        } else {
            Sound->Mute();
        }
    }
    // Stored as 1 or 0 even when there is no sound system to mute, and saved at once.
    engine::PlayerPrefs::SetInt("IsSoundOn", GlobalController::IsSoundOn ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void GameUIController::ToggleUI() {
    isUION = !isUION;
    for (auto& object : uiToToggles) {
        if (object) {
            object->SetActive(isUION);
        }
    }
}

void GameUIController::ShowRateUs(std::function<void()> onClose, std::function<void()> onRatePositive) {
    if (!Has(rateUI, "rateUI")) {
        if (onClose) {
            onClose();
        }
        return;
    }
    // Both handlers are in place before the dialog shows, and replace those of an earlier call.
    // Without a dialog, onRatePositive never runs.
    rateUI->OnClose = std::move(onClose);
    rateUI->OnRatePositive = std::move(onRatePositive);
    rateUI->Show();
}

void GameUIController::ShowSpecialLevelOffer(const LevelAsset& level, std::function<void()> onClose) {
    if (!Has(uiSpecialLevelOffer, "uiSpecialLevelOffer")) {
        if (onClose) {
            onClose();
        }
        return;
    }
    uiSpecialLevelOffer->OnClose = std::move(onClose);
    uiSpecialLevelOffer->Show(level);
}

// Opening the selector leaves CurrentStage alone; HideLevelSelector is what sets it to Home. The
// ad call is made even when the selector is missing.
void GameUIController::ShowLevelSelector() {
    if (Has(levelSelectorUI, "levelSelectorUI"))
        levelSelectorUI->Show();
    if (GlobalController::Instance)
        GlobalController::Instance->ShowMREC();
}

void GameUIController::ShowSpecialLevelSelector() {
    if (Has(specialSelectorUI, "specialSelectorUI"))
        specialSelectorUI->Show();
    if (GlobalController::Instance)
        GlobalController::Instance->ShowMREC();
}

void GameUIController::HideLevelSelector() {
    GlobalController::CurrentStage = StageScreen::Home;
    // A scene without a selector has nothing to hide: not an error.
    if (levelSelectorUI)
        levelSelectorUI->Hide();
    if (GlobalController::Instance)
        GlobalController::Instance->ShowBanner();
}

// Unlike HideLevelSelector, this does not touch CurrentStage, so the screen that was under the
// selector remains the current one.
void GameUIController::HideLevelSpecialSelector() {
    if (specialSelectorUI)
        specialSelectorUI->Hide();
    if (GlobalController::Instance)
        GlobalController::Instance->ShowBanner();
}

void GameUIController::SetStatusOfLevelSelector() {
    // Tested directly rather than through Has, so each failed call is logged, not just the first.
    if (!levelSelectorUI) {
        engine::Log::Error(
            "GameUIController on '{0}': no level selector to deactivate (field 'levelSelectorUI')",
            gameObject()->name());
        return;
    }
    levelSelectorUI->gameObject()->SetActive(false);
}

// Switches the objects themselves, independently of the alpha of inGameUI. A control inside that
// group is visible when both its object is active and the group is shown.
void GameUIController::SetUIInGame(bool b) {
    for (auto& object : uiInGame) {
        if (object) {
            object->SetActive(b);
        }
    }
}

void GameUIController::ResetUIInGame() {
    // The flag is static, so it is set even if this scene has no drawPhysicsLine.
    DrawPhysicsLineBase::isDraw = true;
    if (Has(drawPhysicsLine, "drawPhysicsLine")) {
        drawPhysicsLine->gameObject()->SetActive(true);
    }
    if (StageController::Instance) {
        // Must come before SwitchStageUI below, which would otherwise fade the in-game screen out
        // as that of a finished level.
        StageController::Instance->IsOver = false;
    }
    if (Has(resultWin, "resultWin"))
        SetGroupShown(resultWin, false);
    HideResultBackdrop();
    SetUIInGame(true);
    // Also needed before SwitchStageUI, which picks the screen from it.
    GlobalController::CurrentStage = StageScreen::InGame;
    SwitchStageUI(true);
    if (CameraController* camera = CameraController::Instance()) {
        // A camera movement still running would overwrite the position set next; the same holds
        // for the zoom further down.
        engine::Tweens::Kill(camera->transform());
        glm::vec3 p = camera->transform()->localPosition();
        // Just the height is reset: (1.5, 4, -10) becomes (1.5, 0, -10).
        camera->transform()->SetLocalPosition({p.x, 0, p.z});
        if (camera->GameCamera) {
            engine::Tweens::Kill(camera->GameCamera.get());
            camera->GameCamera->orthographicSize = camera->startOrthographicSize;
        }
    }
}

} // namespace game
