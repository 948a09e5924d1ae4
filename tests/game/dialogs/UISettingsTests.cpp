/*
 * Checks the settings dialog end to end: its three switches mirror the global flags on opening,
 * taps change and store those flags, and the sound and haptic controllers obey them. The fixture
 * wires real switches and two audio sources, while ads and haptics are only recorded. Opening and
 * closing take effect at once, so many checks follow without a frame in between.
 */
#include "engine/services/HapticService.h"

#include "DialogFixture.h"
#include "game/dialogs/UISettings.h"
#include "game/haptics/HapticController.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"
#include "game/widgets/HandleButtonEvent.h"
#include "game/widgets/UIToggleSpriteSwap.h"

namespace game::test {
namespace {

class CountingHaptics final : public engine::HapticService {
public:
    void Play(engine::HapticFeedback) override { ++plays; }
    int plays = 0;
};

class Settings : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        engine::Time::setTimeScale(1); // the background music fades on game time
        settings_ = Dialog<UISettings>("Settings", group_);
        auto* panel = static_cast<engine::RectTransform*>(group_->transform());
        const engine::Color white = engine::Color::White();
        sound_ = Widget<UIToggleSpriteSwap>("SoundSwitch", {540, 1300}, {200, 110}, white, panel);
        music_ = Widget<UIToggleSpriteSwap>("MusicSwitch", {540, 1100}, {200, 110}, white, panel);
        haptic_ = Widget<UIToggleSpriteSwap>("VibrationSwitch", {540, 900}, {200, 110}, white, panel);
        settings_->tgSound = sound_;
        settings_->tgBgm = music_;
        settings_->tgHaptic = haptic_;
        settings_->canvas = group_;
        MakeSound();
        Frame();
    }
    void TearDown() override {
        // The backend is a local of the test body and is already gone here, so the static pointer
        // to it must be dropped.
        HapticController::SetBackend(nullptr);
        DialogTest::TearDown();
    }
    // The sound controller's music source and the background music's source, both playing.
    void MakeSound() {
        auto* soundRoot = engine::GameObject::Create("SoundRoot", root_->transform());
        // The object stays inactive while the components get their sources and clip, so that they
        // start up fully wired when it is switched on at the end.
        soundRoot->SetActive(false);
        controller_ = soundRoot->AddComponent<SoundController>();
        controllerMusic_ = soundRoot->AddComponent<engine::AudioSource>();
        controller_->musicSource = controllerMusic_;
        manager_ = soundRoot->AddComponent<SoundManager>();
        bgm_ = soundRoot->AddComponent<engine::AudioSource>();
        manager_->audioSource = bgm_;
        // The samples are all zero: the clip is silent, and the tests look only at the volume of
        // its source.
        manager_->audioClips.emplace_back(
            engine::AudioClip::Create("menu", 1000, 1, std::vector<std::int16_t>(60000)));
        soundRoot->SetActive(true);
    }

    engine::CanvasGroup* group_ = nullptr;
    UISettings* settings_ = nullptr;
    UIToggleSpriteSwap *sound_ = nullptr, *music_ = nullptr, *haptic_ = nullptr;
    SoundController* controller_ = nullptr;
    SoundManager* manager_ = nullptr;
    engine::AudioSource* controllerMusic_ = nullptr;
    engine::AudioSource* bgm_ = nullptr;
};

TEST_F(Settings, OpeningMirrorsTheFlagsAsksForTheAdsAndTakesInputClosingBringsTheBannerBack) {
    // Two flags are off and music is left on, so a switch that ignored its flag or read the wrong
    // one would show.
    GlobalController::IsSoundOn = false;
    GlobalController::IsHapticOn = false;
    settings_->Show();
    EXPECT_FALSE(sound_->IsOn());
    EXPECT_TRUE(music_->IsOn());
    EXPECT_FALSE(haptic_->IsOn());
    EXPECT_EQ(Stored("IsSoundOn"), -1); // mirroring stores nothing
    EXPECT_EQ(group_->alpha, 1);
    EXPECT_TRUE(group_->blocksRaycasts);
    // The order matters: the interstitial is requested before the panel ad.
    EXPECT_EQ(ads_.calls, (std::vector<std::string>{"interstitial Setting", "mrec"}));
    EXPECT_TRUE(BackStack::Contains(settings_));

    settings_->Hide();
    EXPECT_EQ(group_->alpha, 0);
    EXPECT_FALSE(group_->blocksRaycasts);
    EXPECT_EQ(ads_.calls.back(), "banner");
    EXPECT_FALSE(BackStack::Contains(settings_));
}

// Show gives up before touching the canvas group or the ads once the stage reports that it is
// over.
TEST_F(Settings, OpeningAfterTheLevelIsOverDoesNothing) {
    stage_->IsOver = true;
    settings_->Show();
    EXPECT_EQ(group_->alpha, 0);
    EXPECT_FALSE(group_->blocksRaycasts);
    EXPECT_TRUE(ads_.calls.empty());
}

TEST_F(Settings, MusicOffMutesAtOnceAndIsStoredOnAgainUnmutes) {
    // The background music fades in over time, so it has to be loud before the mute can prove
    // anything.
    Frames(40); // the menu music has faded in
    ASSERT_GT(bgm_->volume, 0.9f);
    settings_->Show();
    Tap({540, 1100});
    EXPECT_EQ(Stored("IsBgmOn"), 0);
    EXPECT_FALSE(GlobalController::IsBgmOn);
    // Both sources must be silenced without waiting for a fade; switching back on restores this
    // one at once, while the background music needs frames to rise again.
    EXPECT_EQ(controllerMusic_->volume, 0); // in the frame of the tap
    EXPECT_EQ(bgm_->volume, 0);

    Tap({540, 1100});
    EXPECT_EQ(Stored("IsBgmOn"), 1);
    EXPECT_TRUE(GlobalController::IsBgmOn);
    EXPECT_EQ(controllerMusic_->volume, 1);
    Frames(40);
    EXPECT_GT(bgm_->volume, 0.9f); // the background music fades back in
}

TEST_F(Settings, SoundAndVibrationSwitchTheirFlagsAndAreStored) {
    CountingHaptics haptics;
    HapticController::SetBackend(&haptics);
    settings_->Show();
    Tap({540, 1300});
    Tap({540, 900});
    EXPECT_EQ(Stored("IsSoundOn"), 0);
    EXPECT_EQ(Stored("IsHapticOn"), 0);
    EXPECT_FALSE(GlobalController::IsSoundOn);
    EXPECT_FALSE(GlobalController::IsHapticOn);
    // With the flag off the trigger must not reach the backend. After switching it on again one
    // trigger gives exactly one play, so the tap on the switch adds none of its own.
    HapticController::TriggerHaptic(HapticType::Medium);
    EXPECT_EQ(haptics.plays, 0);
    Tap({540, 900});
    HapticController::TriggerHaptic(HapticType::Medium);
    EXPECT_EQ(haptics.plays, 1);
}

TEST_F(Settings, AHiddenDialogTakesNoTapsAndHidingLeavesTheStrokeGuardBalanced) {
    // This tap hits the music switch's place while the dialog is hidden; the group does not block
    // raycasts then, so the switch must not react.
    Tap({540, 1100});
    EXPECT_TRUE(music_->IsOn()); // hidden: the tap went through
    settings_->Show();
    Tap({540, 1100});
    // Hiding straight after a tap, with the pointer possibly still over the switch, must not leave
    // the shared button count raised, since it outlives the dialog.
    settings_->Hide();
    Frame();
    EXPECT_EQ(HandleButtonEvent::OverButtonsCount, 0);
}

} // namespace
} // namespace game::test
