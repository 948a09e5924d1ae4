#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include "game/core/InstanceSlot.h"
#include "game/stage/LevelAsset.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {
class CanvasGroup;
class CanvasScaler;
class Image;
class ParticleSystem;
class Text;
} // namespace engine

namespace game {

class CoinFlight;
class DrawPhysicsLineBase;
class GameUISound;
class LevelSelectorPanelBase;
class UIRateUsBase;
class UISpecialLevelOfferBase;

// The game scene's interface: the home, in-game and selector screens, the full-screen cover of
// every level change, the win and loss result screens with their confetti, the level label, the
// coin counter, the hint button, the sound toggle and the shop's notification dot. It only mirrors
// GlobalController::CurrentStage; the stage flow decides. Every reference is set in scene data; a
// missing one is reported once and the operation goes on without it. Main thread only.
//
// A canvas group "shown" has alpha 1 and blocks input; "hidden" has alpha 0 and lets input pass.
// The cover blocks input through its image's raycastTarget.
class GameUIController : public engine::Behaviour {
public:
    // The live instance, registered when first enabled.
    static inline InstanceSlot<GameUIController> Instance;
    // The sound system's side of the screen (firework, music mute); none: silent.
    static inline GameUISound* Sound = nullptr;

    static constexpr float kCoverFadeOutSeconds = 0.4f;
    static constexpr float kInGameFadeOutSeconds = 0.3f;
    static constexpr float kResultCoverSeconds = 0.4f;
    static constexpr float kResultCoverFadeSeconds = 0.15f;
    static constexpr float kResultInGameFadeSeconds = 0.1f;
    static constexpr float kResultFadeInSeconds = 0.2f;
    static constexpr float kCoinPopScale = 1.5f;
    static constexpr float kCoinPopUpSeconds = 0.05f;
    static constexpr float kCoinPopDownSeconds = 0.25f;
    static constexpr float kCoinCountSeconds = 1.0f;
    // The static state of a run, as a fresh process starts it.
    struct RunState {
        // The coins the counter was last set to show. Kept across scene loads, so coins that came while
        // no counter was on screen (a won level's reward, paid as the player moves on) count up on the
        // next one; -1 before any counter showed.
        int ShownCoin = -1;

        bool operator==(const RunState&) const = default;
    };
    static const RunState& runState() { return run_; }
    static void ResetRunState() { run_ = RunState{}; }

private:
    static RunState run_;

public:
    static inline int& ShownCoin = run_.ShownCoin;

    engine::Ref<engine::GameObject> btnHint;
    std::vector<engine::Ref<engine::GameObject>> uiToToggles; // hidden and shown by ToggleUI
    std::vector<engine::Ref<engine::GameObject>> uiInGame;    // in-game controls a level can hide
    engine::Ref<DrawPhysicsLineBase> drawPhysicsLine;
    engine::Ref<LevelSelectorPanelBase> levelSelectorUI;
    engine::Ref<LevelSelectorPanelBase> specialSelectorUI;

    // The screen is narrower than FixedStageResolution (width / height below its ratio): canvases
    // then keep the design width (match 0), otherwise the design height (match 1).
    static bool IsUIMatchWidth();

    // Shows the screen of CurrentStage; with willFadeCover the cover fades out over 0.4 s. Stops the
    // confetti.
    void SwitchStageUI(bool willFadeCover);
    // SwitchStageUI(true) and the level label ("Level N", "关卡 N").
    void ShowInGameUI(int level);
    // The in-game screen has no progress bar: nothing happens.
    void UpdateLevelProgress(float progress);
    void ShowConfetti();
    // The win or loss result screen fades in (it takes input once opaque) over the faded in-game screen.
    void ShowGameEnd(bool win);
    // Both result screens hidden at once, the backdrop back to its stored scale, the confetti stopped
    // and cleared.
    void ClearResultScreen();
    // The cover blocks input and fades in over `duration`; then the level label is cleared, with
    // hideCover the cover fades out again over `duration` after `delay`, and `callback` runs (at
    // once, not after the fade-out). A new cover fade replaces one in progress: the replaced
    // break's callback never runs, so a double tap starts one transition.
    void ShowLevelBreak(std::function<void()> callback, float duration, float delay, bool hideCover);
    // The coin counter pops to 1.5x and back and counts from previousValue to value over
    // `duration`, showing whole numbers; then `callback`. Cancels the counter's earlier animation
    // (and with it that call's callback). The counter's text changes only here.
    void UpdateCoin(int previousValue, int value, float duration, std::function<void()> callback);
    // The won level's reward flies from the win screen's reward line to the coin counter of the
    // screen that comes next (the home screen's or the in-game one), over the cover of the change.
    void FlyRewardCoins();
    // The shop dots (in-game and home screen): on when an unlocked skin (first) or weapon is not
    // yet owned. Evaluated when the screen is first enabled too.
    void UpdateShopNoti();
    // Without a rate-us dialog, onClose runs at once so the flow goes on.
    void ShowRateUs(std::function<void()> onClose, std::function<void()> onRatePositive);
    // Without an offer pop-up, onClose runs at once.
    void ShowSpecialLevelOffer(const LevelAsset& level, std::function<void()> onClose);
    void ShowLevelSelector();
    void HideLevelSelector();
    void ShowSpecialLevelSelector();
    void HideLevelSpecialSelector();
    // Deactivates the level selector's object; a failure is logged and ignored.
    void SetStatusOfLevelSelector();
    void SetUIInGame(bool b);
    // Puts the level's in-game screen back without reloading the scene.
    void ResetUIInGame();

    // Buttons and toggles (bound in scene data).
    void Hint();
    // The argument is not used: the sound setting is inverted and stored.
    void ToggleSound(bool isOn);
    void ToggleUI();

    bool IsUIOn() const { return isUION; }

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // True when `ref` is set; otherwise reports the field once and returns false.
    bool Has(const engine::RefBase& ref, const char* field);
    void ApplyCanvasScaling();
    void ShowStageScreens();
    void SetGroupShown(engine::CanvasGroup* group, bool shown);
    void FadeCoverOut(float duration, float delay);
    void StopConfetti(bool clear);
    void HideResultBackdrop();

    std::vector<engine::Ref<engine::CanvasScaler>> canvasScalers;
    engine::Ref<engine::Image> cover;
    engine::Ref<UIRateUsBase> rateUI;
    engine::Ref<engine::GameObject> btnToggleUI;
    engine::Ref<engine::GameObject> shopNoti;
    engine::Ref<engine::GameObject> shopNotiHome; // optional: the dot of the home screen's shop button
    engine::Ref<engine::CanvasGroup> startUI;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::Text> txtCoinHome; // optional: the home screen's counter
    engine::Ref<CoinFlight> coinFlight;    // optional: no flight without it
    engine::Ref<engine::CanvasGroup> inGameUI;
    engine::Ref<engine::GameObject> btnSkip;
    engine::Ref<engine::GameObject> btnLevelSpecialSelector;
    engine::Ref<engine::Image> resultCover;
    engine::Ref<engine::CanvasGroup> resultWin;
    engine::Ref<engine::CanvasGroup> resultFail;
    engine::Ref<engine::ParticleSystem> eVictory;
    engine::Ref<engine::Text> levelCurrent;
    engine::Ref<engine::Text> txtReward; // optional: the win screen's "+25 coins"
    engine::Ref<UISpecialLevelOfferBase> uiSpecialLevelOffer;
    bool isUION = true;

    bool enabledOnce_ = false;
    glm::vec3 resultCoverScale_{1.0f};
    float resultCoverAlpha_ = 1.0f; // the backdrop's alpha in scene data
    engine::Tween coverTween_;
    std::unordered_set<std::string> reported_;
};

inline GameUIController::RunState GameUIController::run_{};

} // namespace game
