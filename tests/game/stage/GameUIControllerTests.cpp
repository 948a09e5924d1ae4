/*
 * Tests the game screen controller by building its objects in code, stepping frames by hand and
 * comparing alpha, text, scale and active flags after an exact number of frames. References go in
 * through the controller's own Reflect, under the names scene data uses, and small fakes stand in
 * for the dialogs, selectors and sound. The UI object stays inactive until its references are
 * bound, since enabling it is what makes the controller read them. Frame counts assume 60 frames a
 * second, so 18 frames are 0.3 s. Much of the state is static (Instance, Sound, CurrentStage,
 * Screen size, string table), so it must be put back between tests. A second fixture renders a
 * reduced screen and checks pixels.
 */
#include "engine/app/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/core/NullFieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/analytics/AnalyticsController.h"
#include "game/stage/CameraController.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GameUIController.h"
#include "game/stage/GameUISound.h"
#include "game/stage/LevelSelectorPanelBase.h"
#include "game/stage/StageComponents.h"
#include "game/stage/StageController.h"
#include "game/stage/UIRateUsBase.h"
#include "game/stage/UISpecialLevelOfferBase.h"
#include "tests/game/GameFixture.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "tests/game/widgets/WidgetPixelTest.h"

#include <filesystem>
#include <string>
#include <vector>

using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using engine::Text;
using game::GameUIController;
using game::GlobalController;
using game::StageScreen;

namespace {

// Sets the reference fields of a component by their scene-data names, as a scene file would.
class RefBinder : public engine::NullFieldVisitor {
public:
    // The targets are taken by value and moved in, so a binder keeps its own list. It does not own
    // the objects pointed to, which must outlive the Reflect call.
    RefBinder(std::string field, std::vector<const engine::Object*> targets)
        : field_(std::move(field)), targets_(std::move(targets)) {}
    // Counts references really set, list elements included. Bind uses it to tell a misspelt field
    // name from a successful binding.
    int bound = 0;

protected:
    // Handles a plain reference field. It sets nothing unless there is exactly one target, so
    // giving two objects to a single field leaves bound at 0 and makes Bind fail.
    void Reference(std::string_view name, engine::RefBase& ref, const engine::RefType& type) override {
        if (name != field_ || targets_.size() != 1)
            return;
        // A wrong type is reported but does not return, so the reference is still set on the next
        // line.
        EXPECT_TRUE(type.accepts(targets_[0])) << field_;
        ref.Reset(targets_[0]);
        ++bound;
    }
    // Handles a list field by resizing it to the number of targets and then visiting each slot.
    void List(std::string_view name, engine::ListAccess& list) override {
        if (name != field_)
            return;
        list.Resize(targets_.size());
        for (size_t i = 0; i < targets_.size(); ++i) {
            // Each element gets a binder of its own holding one target, because Reference ignores
            // binders with more. With two targets the two inner binders each report 1, and the
            // outer count ends at 2.
            RefBinder element("", {targets_[i]});
            list.VisitElement(i, element);
            bound += element.bound;
        }
    }

private:
    std::string field_;
    std::vector<const engine::Object*> targets_;
};

// Sets one field and fails when nothing was bound. The ASSERT returns only from this helper, so a
// SetUp that calls it carries on with its next line after a failure.
void Bind(engine::Component* component, const std::string& field,
          std::vector<const engine::Object*> targets) {
    RefBinder binder(field, std::move(targets));
    component->Reflect(binder);
    ASSERT_GT(binder.bound, 0) << "no reference field '" << field << "'";
}

// Only counts calls to Show. The tests play the user's part by calling OnRatePositive and OnClose
// themselves.
struct FakeRateUs : game::UIRateUsBase {
    int shows = 0;
    void Show() override { ++shows; }
};
// Keeps the ID of the last level offered; -1 means Show was not called.
struct FakeOffer : game::UISpecialLevelOfferBase {
    int shownLevel = -1;
    void Show(const game::LevelAsset& level) override { shownLevel = level.ID; }
};
struct FakePanel : game::LevelSelectorPanelBase {
    int shows = 0, hides = 0;
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};
// Draws nothing. The tests look only at whether its object is active and at the static isDraw
// flag.
struct FakeLine : game::DrawPhysicsLineBase {
    void AddPoints() override {}
};
// Records the name of each call in order, without its arguments, so a test can compare the whole
// sequence and also catch an extra sound.
struct FakeSound : game::GameUISound {
    std::vector<std::string> calls;
    void ButtonClick() override { calls.push_back("ButtonClick"); }
    void PlaySingle(const std::shared_ptr<engine::AudioClip>&, float, bool, float) override {
        calls.push_back("PlaySingle");
    }
    void FireWork() override { calls.push_back("FireWork"); }
    void Mute() override { calls.push_back("Mute"); }
    void Unmute() override { calls.push_back("Unmute"); }
};

// The game screen built in code: every reference of the controller set, the screens as the game
// scene stores them (home shown, in-game and result screens hidden, cover opaque and blocking).
class GameUIControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The static pointer refers to a member of this fixture, so TearDown must clear it before
        // the fixture object is destroyed.
        GameUIController::Sound = &sound;
        stageObject = GameObject::Create("Stage");
        stageObject->SetActive(false); // no hooks: only its run state is read
        stage = stageObject->AddComponent<game::StageController>();
        // Registered by hand, because the inactive object does not run the hooks that could do it.
        game::StageController::Instance = stage;

        ui = GameObject::Create("GameUI");
        // Must come before AddComponent. On an active object the controller's enabling hooks would
        // run while its references are still unset.
        ui->SetActive(false);
        controller = ui->AddComponent<GameUIController>();
        cover = Add<Image>("Cover");
        cover->color.a = 1;
        startUI = Group("Home", true);
        inGameUI = Group("InGame", false);
        resultWin = Group("Win", false);
        resultFail = Group("Fail", false);
        resultCover = Add<Image>("ResultBackdrop");
        // The backdrop is hidden by a zero scale instead of by alpha, and the result tests check
        // that it returns to exactly this value.
        resultCover->transform()->SetLocalScale(glm::vec3(0));
        txtCoin = Add<Text>("Coin");
        levelCurrent = Add<Text>("LevelLabel");
        confetti = Add<engine::ParticleSystem>("Confetti");
        // Without this the particles could start as soon as the screen is enabled, and the tests
        // could not tell that ShowConfetti started them.
        confetti->playOnAwake = false;
        // The child system is never bound to the controller. It shows whether play, stop and clear
        // reach the systems below the bound one.
        confettiChild = Child<engine::ParticleSystem>(confetti->gameObject(), "Sparks");
        confettiChild->playOnAwake = false;
        btnSkip = Object("Skip");
        btnSpecial = Object("SpecialSelectorButton");
        btnHint = Object("Hint");
        btnToggle = Object("ToggleUI");
        shopNoti = Object("ShopDot");
        toggled = {Object("Toggled1"), Object("Toggled2")};
        inGameControls = {Object("Control1"), Object("Control2")};
        scaler = Add<engine::CanvasScaler>("Canvas");
        rate = Add<FakeRateUs>("RateUs");
        offer = Add<FakeOffer>("Offer");
        selector = Add<FakePanel>("Selector");
        specialSelector = Add<FakePanel>("SpecialSelector");
        line = Add<FakeLine>("Line");

        // The strings are the names that Reflect reports, which scene data uses too. Renaming a
        // field there makes the matching Bind fail.
        Bind(controller, "cover", {cover});
        Bind(controller, "startUI", {startUI});
        Bind(controller, "inGameUI", {inGameUI});
        Bind(controller, "resultWin", {resultWin});
        Bind(controller, "resultFail", {resultFail});
        Bind(controller, "resultCover", {resultCover});
        Bind(controller, "txtCoin", {txtCoin});
        Bind(controller, "levelCurrent", {levelCurrent});
        Bind(controller, "eVictory", {confetti});
        Bind(controller, "btnSkip", {btnSkip});
        Bind(controller, "btnLevelSpecialSelector", {btnSpecial});
        Bind(controller, "btnHint", {btnHint});
        Bind(controller, "btnToggleUI", {btnToggle});
        Bind(controller, "shopNoti", {shopNoti});
        // Two objects are given so that the list path of RefBinder is used and the tests can see
        // that each entry is switched.
        Bind(controller, "uiToToggles", {toggled[0], toggled[1]});
        Bind(controller, "uiInGame", {inGameControls[0], inGameControls[1]});
        Bind(controller, "canvasScalers", {scaler});
        Bind(controller, "rateUI", {rate});
        Bind(controller, "uiSpecialLevelOffer", {offer});
        Bind(controller, "levelSelectorUI", {selector});
        Bind(controller, "specialSelectorUI", {specialSelector});
        Bind(controller, "drawPhysicsLine", {line});
    }
    void TearDown() override {
        game::StageController::Instance = nullptr;
        GameUIController::Sound = nullptr;
        // Undoes the size set by the canvas scaling test, as the screen size is static and would
        // leak into later tests.
        engine::Screen::SetSize(1080, 1920);
        GameFixture::TearDown();
    }
    // Runs the controller's enabling hooks. A test that needs another screen size, test mode or
    // root object must set it up before this call.
    void Enable() { ui->SetActive(true); }

    // Makes a child of the UI object, so whatever the helpers below create also stays inactive in
    // the hierarchy until Enable.
    GameObject* Object(const std::string& name) { return GameObject::Create(name, ui->transform()); }
    template <class T> T* Add(const std::string& name) { return Object(name)->AddComponent<T>(); }
    template <class T> T* Child(GameObject* parent, const std::string& name) {
        return GameObject::Create(name, parent->transform())->AddComponent<T>();
    }
    // Sets alpha and input blocking together, giving a group that satisfies either Shown or Hidden
    // from the start.
    CanvasGroup* Group(const std::string& name, bool shown) {
        auto* group = Add<CanvasGroup>(name);
        group->alpha = shown ? 1.0f : 0.0f;
        group->blocksRaycasts = shown;
        return group;
    }
    // Shown and Hidden are not opposites. A group at alpha 0.5, or at alpha 1 without blocking
    // input, is neither, so a negated check would prove less than the matching positive one.
    static bool Shown(const CanvasGroup* g) { return g->alpha == 1.0f && g->blocksRaycasts; }
    static bool Hidden(const CanvasGroup* g) { return g->alpha == 0.0f && !g->blocksRaycasts; }

    FakeSound sound;
    GameObject* stageObject = nullptr;
    game::StageController* stage = nullptr;
    GameObject* ui = nullptr;
    GameUIController* controller = nullptr;
    Image* cover = nullptr;
    CanvasGroup* startUI = nullptr;
    CanvasGroup* inGameUI = nullptr;
    CanvasGroup* resultWin = nullptr;
    CanvasGroup* resultFail = nullptr;
    Image* resultCover = nullptr;
    Text* txtCoin = nullptr;
    Text* levelCurrent = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    engine::ParticleSystem* confettiChild = nullptr;
    GameObject* btnSkip = nullptr;
    GameObject* btnSpecial = nullptr;
    GameObject* btnHint = nullptr;
    GameObject* btnToggle = nullptr;
    GameObject* shopNoti = nullptr;
    std::vector<GameObject*> toggled;
    std::vector<GameObject*> inGameControls;
    engine::CanvasScaler* scaler = nullptr;
    FakeRateUs* rate = nullptr;
    FakeOffer* offer = nullptr;
    FakePanel* selector = nullptr;
    FakePanel* specialSelector = nullptr;
    FakeLine* line = nullptr;
};

TEST_F(GameUIControllerTest, RegistersWhenEnabledAndLeavesWhenDestroyed) {
    EXPECT_EQ(GameUIController::Instance, nullptr);
    Enable();
    EXPECT_EQ(GameUIController::Instance, controller);
    engine::Object::Destroy(ui);
    // One frame passes before the check, so that a destruction deferred to the end of the frame
    // has taken effect.
    Frames(1);
    EXPECT_EQ(GameUIController::Instance, nullptr);
}

TEST_F(GameUIControllerTest, LevelBreakFadesTheCoverInThenRunsTheActionOnceAndKeepsBlocking) {
    Enable();
    // SetUp leaves the cover opaque and blocking; both are cleared so that the fade-in and the
    // switch to blocking can be seen.
    cover->color.a = 0;
    cover->raycastTarget = false;
    // A non-empty label shows when the text is cleared: it must survive the fade and go only once
    // the cover hides it.
    levelCurrent->text = "关卡 3";
    int runs = 0;
    controller->ShowLevelBreak([&] { ++runs; }, 0.3f, 0, false);
    EXPECT_TRUE(cover->raycastTarget); // blocks at once, before the fade
    // 9 frames are 0.15 s, half of the 0.3 s fade, hence alpha 0.5.
    Frames(9);
    EXPECT_NEAR(cover->color.a, 0.5f, 0.01f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(levelCurrent->text, "关卡 3");
    Frames(8); // 17 frames: just short of 0.3 s
    EXPECT_EQ(runs, 0);
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cover->color.a, 1.0f);
    EXPECT_EQ(levelCurrent->text, "");
    // One more second shows that the action does not repeat and that, with the last argument
    // false, no fade-out follows.
    Frames(60);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(cover->color.a, 1.0f);
    EXPECT_TRUE(cover->raycastTarget);
}

TEST_F(GameUIControllerTest, LevelBreakWithHideCoverRunsTheActionBeforeTheDelayedFadeOut) {
    Enable();
    cover->color.a = 0;
    // Captured inside the action, so the check sees the cover at that very moment and not at the
    // end of the frame.
    float alphaAtAction = -1;
    controller->ShowLevelBreak([&] { alphaAtAction = cover->color.a; }, 0.3f, 0.2f, true);
    Frames(18);
    EXPECT_EQ(alphaAtAction, 1.0f);
    // 18 + 11 = 29 frames are about 0.483 s, just before the fade-out starts at 0.3 + 0.2 = 0.5 s.
    Frames(11); // the fade-out waits for its delay until 0.5 s
    EXPECT_EQ(cover->color.a, 1.0f);
    EXPECT_TRUE(cover->raycastTarget);
    // 39 frames are 0.65 s, which is 0.15 s into the 0.3 s fade-out, so alpha is back at 0.5.
    // Input stays blocked until the fade ends at 48 frames, or 0.8 s.
    Frames(10);
    EXPECT_NEAR(cover->color.a, 0.5f, 0.01f);
    EXPECT_TRUE(cover->raycastTarget);
    Frames(9);
    EXPECT_EQ(cover->color.a, 0.0f);
    EXPECT_FALSE(cover->raycastTarget);
}

TEST_F(GameUIControllerTest, ANewLevelBreakReplacesOneInProgress) {
    Enable();
    cover->color.a = 0;
    std::vector<int> runs;
    controller->ShowLevelBreak([&] { runs.push_back(1); }, 0.3f, 0, false);
    // 5 frames leave the first fade unfinished, so its action has not run yet. Comparing the whole
    // vector later proves that it is dropped and not merely run late.
    Frames(5);
    controller->ShowLevelBreak([&] { runs.push_back(2); }, 0.3f, 0, false);
    Frames(60);
    EXPECT_EQ(runs, std::vector<int>{2});
}

TEST_F(GameUIControllerTest, SwitchStageUIShowsTheScreenOfTheCurrentStage) {
    struct Case {
        StageScreen stage;
        bool home, inGame; // shown
    };
    const Case cases[] = {
        {StageScreen::Home, true, false},
        {StageScreen::InGame, false, true},
        {StageScreen::LevelSelector, false, false},
    };
    Enable();
    // One controller goes through the cases in turn, so each switch must also hide what the
    // previous case showed. The level selector hides both groups.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        GlobalController::CurrentStage = c.stage;
        controller->SwitchStageUI(false);
        EXPECT_TRUE(c.home ? Shown(startUI) : Hidden(startUI));
        EXPECT_TRUE(c.inGame ? Shown(inGameUI) : Hidden(inGameUI));
    }
    GlobalController::CurrentStage = StageScreen::None;
    // Neither a shown nor a hidden screen has alpha 0.5, so any write to the home screen would be
    // noticed. With stage None it must stay as it is.
    startUI->alpha = 0.5f;
    controller->SwitchStageUI(false);
    EXPECT_EQ(startUI->alpha, 0.5f);
    EXPECT_TRUE(Hidden(inGameUI));
}

TEST_F(GameUIControllerTest, SwitchStageUIWithFadeUncoversOverFourTenthsAndStopsTheConfetti) {
    Enable();
    controller->ShowConfetti();
    ASSERT_TRUE(confetti->isEmitting());
    controller->SwitchStageUI(true);
    // Emission must stop within the call itself, as no frame has passed since.
    EXPECT_FALSE(confetti->isEmitting());
    EXPECT_FALSE(confettiChild->isEmitting());
    // 12 of the 24 frames that make up 0.4 s, so the opaque cover is half faded and still blocks
    // input.
    Frames(12);
    EXPECT_NEAR(cover->color.a, 0.5f, 0.01f);
    EXPECT_TRUE(cover->raycastTarget);
    Frames(12);
    EXPECT_EQ(cover->color.a, 0.0f);
    EXPECT_FALSE(cover->raycastTarget);
}

TEST_F(GameUIControllerTest, EndedLevelFadesTheInGameScreenAndLeavesTheCoverAlone) {
    Enable();
    GlobalController::CurrentStage = StageScreen::InGame;
    controller->SwitchStageUI(false);
    ASSERT_TRUE(Shown(inGameUI));
    // This flag turns the same SwitchStageUI(false) call from an instant switch into a 0.3 s fade
    // of the in-game screen. Input is cut off at once, while alpha falls to 0.5 after 9 frames and
    // to 0 after 18.
    stage->IsOver = true;
    startUI->alpha = 0.5f;
    controller->SwitchStageUI(false);
    EXPECT_FALSE(inGameUI->blocksRaycasts);
    Frames(9);
    EXPECT_NEAR(inGameUI->alpha, 0.5f, 0.01f);
    Frames(9);
    EXPECT_EQ(inGameUI->alpha, 0.0f);
    EXPECT_EQ(cover->color.a, 1.0f);
    EXPECT_TRUE(cover->raycastTarget);
    EXPECT_EQ(startUI->alpha, 0.5f); // the home screen is not touched while the level is over
}

TEST_F(GameUIControllerTest, SpecialLevelsHideSkipLabelAndSpecialSelectorButton) {
    Enable();
    GlobalController::CurrentStage = StageScreen::InGame;
    GlobalController::CurrentLevelType = game::LevelType::Special;
    controller->SwitchStageUI(true);
    EXPECT_FALSE(btnSkip->activeSelf());
    EXPECT_FALSE(levelCurrent->gameObject()->activeSelf());
    EXPECT_FALSE(btnSpecial->activeSelf());
    // Going back to a main level must switch the three objects on again, since they keep the
    // inactive state left by the special level.
    GlobalController::CurrentLevelType = game::LevelType::Main;
    controller->SwitchStageUI(true);
    EXPECT_TRUE(btnSkip->activeSelf());
    EXPECT_TRUE(levelCurrent->gameObject()->activeSelf());
    EXPECT_TRUE(btnSpecial->activeSelf());
}

TEST_F(GameUIControllerTest, InGameUIWritesTheLevelLabel) {
    Enable();
    GlobalController::CurrentStage = StageScreen::InGame;
    for (int level : {1, 12, 1234}) {
        controller->ShowInGameUI(level);
        EXPECT_EQ(levelCurrent->text, "Level " + std::to_string(level));
    }
    EXPECT_TRUE(Shown(inGameUI));
    EXPECT_TRUE(Hidden(startUI));
    // In Chinese the label reads "关卡 " and the number, also for a label already shown.
    const std::string strings = std::string(GAME_ASSETS) + "/strings";
    engine::StringTable::Load(strings, "zh");
    // Rewrites the label from the newly loaded table. The number comes from the last ShowInGameUI
    // call, 1234, so the label must remember its argument and not only the finished text.
    levelCurrent->Resolve();
    EXPECT_EQ(levelCurrent->text, "关卡 1234");
    controller->ShowInGameUI(7);
    EXPECT_EQ(levelCurrent->text, "关卡 7");
    // The string table is shared, so English is loaded again for the tests that follow.
    engine::StringTable::Load(strings, "en");
}

TEST_F(GameUIControllerTest, WinScreenFadesInOverTheFadedInGameScreenThenTakesInput) {
    Enable();
    GlobalController::CurrentStage = StageScreen::InGame;
    controller->SwitchStageUI(false);
    controller->ShowGameEnd(true);
    EXPECT_FALSE(inGameUI->blocksRaycasts);
    // After 0.1 s the in-game screen is already gone, while the win screen is at half of its 0.2 s
    // fade. The backdrop grows over 0.4 s, so 6 of 24 frames give a scale of 0.25.
    Frames(6);
    EXPECT_EQ(inGameUI->alpha, 0.0f);
    EXPECT_NEAR(resultWin->alpha, 0.5f, 0.01f);
    EXPECT_FALSE(resultWin->blocksRaycasts);
    EXPECT_NEAR(resultCover->transform()->localScale().x, 0.25f, 0.01f);
    // At 12 frames the fade is complete, and only now does the win screen block raycasts.
    Frames(6);
    EXPECT_TRUE(Shown(resultWin));
    EXPECT_TRUE(Hidden(resultFail));
    Frames(12);
    EXPECT_EQ(resultCover->transform()->localScale(), glm::vec3(1));
}

TEST_F(GameUIControllerTest, ClearResultScreenHidesBothScreensAndClearsTheConfetti) {
    Enable();
    controller->ShowConfetti();
    Frames(30);
    // Live particles are required here; otherwise the isStopped checks below could pass without
    // anything having been cleared.
    ASSERT_GT(confetti->particleCount() + confettiChild->particleCount(), 0);
    controller->ShowGameEnd(false);
    Frames(3); // half-way through the fade-in
    controller->ClearResultScreen();
    // Waits well past the interrupted fade-in. A tween left running would raise the alpha or the
    // backdrop scale again by now.
    Frames(30);
    EXPECT_TRUE(Hidden(resultFail));
    EXPECT_TRUE(Hidden(resultWin));
    EXPECT_EQ(resultCover->transform()->localScale(), glm::vec3(0)); // as the scene stores it
    EXPECT_TRUE(confetti->isStopped());
    EXPECT_TRUE(confettiChild->isStopped());
}

TEST_F(GameUIControllerTest, ConfettiPlaysWithTheFireworkSound) {
    Enable();
    controller->ShowConfetti();
    EXPECT_TRUE(confetti->isEmitting());
    EXPECT_TRUE(confettiChild->isEmitting());
    EXPECT_EQ(sound.calls, std::vector<std::string>{"FireWork"});
}

TEST_F(GameUIControllerTest, CoinCounterCountsInWholeNumbersWhilePoppingOut) {
    Enable();
    int done = 0;
    controller->UpdateCoin(100, 150, 1.0f, [&] { ++done; });
    std::vector<int> shown;
    float biggest = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        // Turning the text into a number and back rejects a fraction such as "112.5", because stoi
        // would read only 112 from it.
        ASSERT_EQ(std::to_string(std::stoi(txtCoin->text)), txtCoin->text); // a whole number
        shown.push_back(std::stoi(txtCoin->text));
        biggest = std::max(biggest, txtCoin->transform()->localScale().x);
        // The pop reaches its peak of 1.5 at frame 3, and the check on the biggest scale shows
        // that it never goes beyond that.
        if (frame == 3) {
            EXPECT_FLOAT_EQ(txtCoin->transform()->localScale().x, 1.5f);
        }
        if (frame < 60) {
            EXPECT_EQ(done, 0);
        }
    }
    EXPECT_EQ(biggest, 1.5f);
    EXPECT_EQ(txtCoin->transform()->localScale(), glm::vec3(1));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GE(shown.front(), 100);
    // Index 29 is frame 30, or 0.5 s of 1 s: 100 + 50 * 0.5 = 125.
    EXPECT_EQ(shown[29], 125); // half-way
    EXPECT_EQ(shown.back(), 150);
    EXPECT_EQ(done, 1);
    Frames(30);
    EXPECT_EQ(done, 1);
}

TEST_F(GameUIControllerTest, ANewCoinCountCancelsTheRunningOne) {
    Enable();
    int first = 0, second = 0;
    controller->UpdateCoin(0, 100, 1.0f, [&] { ++first; });
    Frames(30);
    controller->UpdateCoin(50, 60, 0.5f, [&] { ++second; });
    // The second count needs 30 frames. The first had 30 left as well, so within these 60 its
    // callback would have run if it had not been cancelled.
    Frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(txtCoin->text, "60");
    EXPECT_EQ(txtCoin->transform()->localScale(), glm::vec3(1));
}

TEST_F(GameUIControllerTest, CanvasesMatchWidthOnNarrowScreensAndHeightOnWideOnes) {
    struct Case {
        int width, height;
        float match;
    };
    // Width over height is 0.45, 0.75 and 0.5625. The last case, 1080 by 1920, pins the border:
    // that shape still matches height.
    for (const Case& c : {Case{1080, 2400, 0}, Case{1536, 2048, 1}, Case{1080, 1920, 1}}) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(GameUIController::IsUIMatchWidth(), c.match == 0);
    }
    engine::Screen::SetSize(1080, 2400);
    // 0.5 is neither possible result, so the 0 checked below must have been written on enabling.
    // The screen size therefore has to be set before Enable.
    scaler->matchWidthOrHeight = 0.5f;
    Enable();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

TEST_F(GameUIControllerTest, ToggleSoundInvertsTheSettingAndStoresItEachTime) {
    Enable();
    // The test counts on starting with sound on; with it off, both the stored values and the Mute,
    // Unmute order would be reversed.
    ASSERT_TRUE(GlobalController::IsSoundOn);
    controller->ToggleSound(true); // the argument is not used
    EXPECT_FALSE(GlobalController::IsSoundOn);
    // The default of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundOn", -1), 0);
    controller->ToggleSound(true);
    EXPECT_TRUE(GlobalController::IsSoundOn);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundOn", -1), 1);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"Mute", "Unmute"}));
}

TEST_F(GameUIControllerTest, TestModeShowsTheToggleButtonWhichHidesAndShowsTheInterface) {
    engine::GameObject* root = MakeRoot();
    // Set before Enable, because the toggle button already has to be visible right after it.
    root->GetComponent<GlobalController>()->ForTesting = true;
    Enable();
    EXPECT_TRUE(btnToggle->activeSelf());
    // In test mode the interface starts as off, so the first ToggleUI shows the objects and the
    // second hides them.
    EXPECT_FALSE(controller->IsUIOn());
    controller->ToggleUI();
    EXPECT_TRUE(toggled[0]->activeSelf() && toggled[1]->activeSelf());
    controller->ToggleUI();
    EXPECT_FALSE(toggled[0]->activeSelf() || toggled[1]->activeSelf());
}

TEST_F(GameUIControllerTest, OutsideTestModeTheToggleButtonIsHidden) {
    MakeRoot();
    Enable();
    EXPECT_FALSE(btnToggle->activeSelf());
    // Outside test mode the interface starts as on, so here the first ToggleUI hides the objects.
    EXPECT_TRUE(controller->IsUIOn());
    controller->ToggleUI();
    EXPECT_FALSE(toggled[0]->activeSelf());
}

TEST_F(GameUIControllerTest, ShopDotShowsForAnUnlockedItemNotYetOwned) {
    MakeRoot(2, 2);
    Enable();
    game::AssetController* catalogue = game::AssetController::Instance;
    auto& data = game::DataController::Instance->Data;
    struct Case {
        const char* what;
        int unlockedSkin, unlockedWeapon; // -1: none
        std::vector<int> skins, weapons;
        bool dot;
    };
    const Case cases[] = {
        {"nothing unlocked", -1, -1, {0}, {}, false},
        {"unlocked skin owned", 1, -1, {0, 1}, {}, false},
        {"unlocked skin not owned", 1, -1, {0}, {}, true},
        {"unlocked weapon not owned", -1, 0, {0}, {}, true},
        {"unlocked weapon owned", -1, 0, {0}, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An item whose counter has reached its total counts as unlocked. Setting the others to 0
        // removes what the previous case left behind.
        for (auto& item : catalogue->ListSkinItemData)
            item.SetUCCurrent(item.ID == c.unlockedSkin ? item.UCTotal : 0);
        for (auto& item : catalogue->ListWeaponItemData)
            item.SetUCCurrent(item.ID == c.unlockedWeapon ? item.UCTotal : 0);
        data.SkinIDs = c.skins;
        data.WeaponIDs = c.weapons;
        // Starts from the opposite of the expected state, so an UpdateShopNoti that did nothing
        // would fail in every case.
        shopNoti->SetActive(!c.dot);
        controller->UpdateShopNoti();
        EXPECT_EQ(shopNoti->activeSelf(), c.dot);
    }
}

TEST_F(GameUIControllerTest, RewardedHintHidesTheButtonAndLogsTheLevel) {
    engine::GameObject* root = MakeRoot();
    root->GetComponent<GlobalController>()->ForTesting = true; // rewards at once
    auto* analytics = GameObject::Create("Analytics")->AddComponent<game::AnalyticsController>();
    Enable();
    // The index is padded to three digits, so 7 must appear as "007" both in the event name and in
    // its parameter.
    GlobalController::CurrentLevelIndex = 7;
    controller->Hint();
    EXPECT_FALSE(btnHint->activeSelf());
    ASSERT_EQ(analytics->events().size(), 1u);
    EXPECT_EQ(analytics->events()[0].name, "hint_level_007");
    EXPECT_EQ(analytics->events()[0].parameters, (std::vector<game::AnalyticsParameter>{{"level", "007"}}));
}

TEST_F(GameUIControllerTest, HintWithoutRewardChangesNothing) {
    MakeRoot(); // no ad service outside test mode: no reward
    Enable();
    controller->Hint();
    EXPECT_TRUE(btnHint->activeSelf());
}

TEST_F(GameUIControllerTest, DialogsAndSelectorsGetTheirActions) {
    Enable();
    int closed = 0, rated = 0, offerClosed = 0;
    controller->ShowRateUs([&] { ++closed; }, [&] { ++rated; });
    ASSERT_EQ(rate->shows, 1);
    // Rating and closing are separate callbacks. Both are triggered here, and counts of 1 show
    // that neither one also runs the other's action.
    rate->OnRatePositive();
    rate->OnClose();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rated, 1);

    game::LevelAsset level;
    level.ID = 4;
    controller->ShowSpecialLevelOffer(level, [&] { ++offerClosed; });
    EXPECT_EQ(offer->shownLevel, 4);
    offer->OnClose();
    EXPECT_EQ(offerClosed, 1);

    GlobalController::CurrentStage = StageScreen::LevelSelector;
    controller->ShowLevelSelector();
    controller->ShowSpecialLevelSelector();
    // Closing the special selector leaves the stage alone, whereas closing the main selector below
    // returns it to Home.
    controller->HideLevelSpecialSelector();
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::LevelSelector);
    controller->HideLevelSelector();
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::Home);
    EXPECT_EQ(selector->shows, 1);
    EXPECT_EQ(selector->hides, 1);
    EXPECT_EQ(specialSelector->shows, 1);
    EXPECT_EQ(specialSelector->hides, 1);

    controller->SetStatusOfLevelSelector();
    EXPECT_FALSE(selector->gameObject()->activeSelf());
}

TEST_F(GameUIControllerTest, ResetUIInGamePutsTheLevelScreenBack) {
    auto* rig = GameObject::Create("CameraRig");
    auto* camera = GameObject::Create("GameCamera", rig->transform())->AddComponent<engine::Camera>();
    auto* cameraController = rig->AddComponent<game::CameraController>();
    cameraController->GameCamera = camera;
    Enable();
    // startOrthographicSize is used as the reference below, so the fitting has to happen before
    // the camera is moved and zoomed.
    Frames(1); // the camera is fitted
    // Only y should be reset: x = 1 and z = -10 must still be there after ResetUIInGame.
    rig->transform()->SetLocalPosition({1, -3, -10});
    camera->orthographicSize = cameraController->startOrthographicSize + 4;
    line->gameObject()->SetActive(false);
    stage->IsOver = true;
    controller->SetUIInGame(false);
    EXPECT_FALSE(inGameControls[0]->activeSelf());
    controller->ShowGameEnd(true);
    // Lets the win screen and its backdrop finish appearing, so the reset has something to undo.
    Frames(30);

    // Cleared first so that the reset must set it. As the flag is static, it is cleared again
    // after the check to keep it from later tests.
    game::DrawPhysicsLineBase::isDraw = false;
    controller->ResetUIInGame();
    EXPECT_TRUE(line->gameObject()->activeSelf());
    EXPECT_TRUE(game::DrawPhysicsLineBase::isDraw);
    game::DrawPhysicsLineBase::isDraw = false;
    EXPECT_FALSE(stage->IsOver);
    EXPECT_TRUE(Hidden(resultWin));
    EXPECT_EQ(resultCover->transform()->localScale(), glm::vec3(0));
    EXPECT_TRUE(inGameControls[0]->activeSelf() && inGameControls[1]->activeSelf());
    EXPECT_EQ(GlobalController::CurrentStage, StageScreen::InGame);
    EXPECT_TRUE(Shown(inGameUI));
    EXPECT_EQ(rig->transform()->localPosition(), glm::vec3(1, 0, -10));
    EXPECT_EQ(camera->orthographicSize, cameraController->startOrthographicSize);
}

TEST_F(GameUIControllerTest, SceneDataSetsEveryReferenceByName) {
    // The loader creates components from their type names, so the types used in the JSON must be
    // registered before loading.
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();
    game::RegisterStageComponents();
    // A "#" value refers to the object with that id, and several fields share a target because
    // only the names and types are tested. References left out, such as rateUI, must not count as
    // problems.
    const char* json = R"({"objects": [{"name": "GameUI", "components": [{"type": "GameUIController",
        "canvasScalers": ["#canvas"], "cover": "#cover", "btnToggleUI": "#obj", "btnHint": "#obj",
        "uiToToggles": ["#obj"], "uiInGame": ["#obj"], "shopNoti": "#obj", "startUI": "#group",
        "txtCoin": "#text", "inGameUI": "#group", "btnSkip": "#obj", "btnLevelSpecialSelector": "#obj",
        "resultCover": "#cover", "resultWin": "#group", "resultFail": "#group", "eVictory": "#confetti",
        "levelCurrent": "#text"}],
      "children": [
        {"id": "canvas", "name": "Canvas", "components": [{"type": "CanvasScaler"}]},
        {"id": "cover", "name": "Cover", "components": [{"type": "Image"}]},
        {"id": "group", "name": "Group", "components": [{"type": "CanvasGroup"}]},
        {"id": "text", "name": "Label", "components": [{"type": "Text"}]},
        {"id": "confetti", "name": "Confetti", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
        {"id": "obj", "name": "Button"}
      ]}]})";
    engine::LogCapture log;
    auto result = engine::SceneLoader::LoadText(json, "game-ui.json");
    EXPECT_EQ(result.problems, 0) << (log.Errors().empty() ? "" : log.Errors()[0]);
    // Ownership of the loaded root moves into the active scene. If loading produced no roots,
    // at(0) throws instead of reading past the end.
    GameObject* root = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
    auto* loaded = root->GetComponent<GameUIController>();
    ASSERT_NE(loaded, nullptr);
    GlobalController::CurrentStage = StageScreen::InGame;
    // Writes through the loaded references, so the label text proves that levelCurrent points to a
    // real component and was not just accepted by name.
    loaded->ShowInGameUI(5);
    EXPECT_EQ(root->GetComponentInChildren<Text>()->text, "Level 5");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

TEST_F(GameUIControllerTest, MissingReferencesAreReportedOnceAndTheFlowGoesOn) {
    // Created on an active object with nothing bound, so its hooks run without references too. The
    // fixture's own controller stays disabled in this test.
    auto* bare = GameObject::Create("BareUI")->AddComponent<GameUIController>();
    engine::LogCapture log;
    int actions = 0, coins = 0, closes = 0;
    game::LevelAsset level;
    // The second pass repeats the calls, which shows that a missing field is reported once per
    // controller and not once per call.
    for (int pass = 0; pass < 2; ++pass) {
        GlobalController::CurrentStage = StageScreen::InGame;
        bare->ShowInGameUI(3);
        bare->ShowLevelBreak([&] { ++actions; }, 0.3f, 0, true);
        bare->UpdateCoin(0, 10, 0.2f, [&] { ++coins; });
        // True on the first pass and false on the second, so the missing win and fail screens are
        // each needed once.
        bare->ShowGameEnd(pass == 0);
        bare->ShowConfetti();
        bare->ClearResultScreen();
        bare->ShowRateUs([&] { ++closes; }, nullptr);
        bare->ShowSpecialLevelOffer(level, [&] { ++closes; });
        bare->ShowLevelSelector();
        bare->HideLevelSelector();
        bare->HideLevelSpecialSelector();
        bare->SetStatusOfLevelSelector();
        bare->UpdateShopNoti();
        bare->ToggleUI();
        bare->ResetUIInGame();
        // 0.5 s is enough for the 0.3 s level break and the 0.2 s coin count to finish before the
        // next pass.
        Frames(30);
    }
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(coins, 2);
    // Two dialogs in two passes. A missing dialog must still run its close action, or a flow
    // waiting for it would stop there.
    EXPECT_EQ(closes, 4);
    for (const char* field : {"'cover'", "'inGameUI'", "'levelCurrent'", "'txtCoin'", "'resultWin'",
                              "'resultFail'", "'rateUI'", "'uiSpecialLevelOffer'", "'shopNoti'"}) {
        EXPECT_EQ(log.Count(engine::LogLevel::Error, field), 1) << field;
    }
    // Unlike the field reports above, this message comes with each call, so two passes give two.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no level selector to deactivate"), 2);
    EXPECT_FALSE(log.HasError("'eVictory'")); // the confetti is optional
    EXPECT_FALSE(log.HasError("'specialSelectorUI'")) << "hiding what is not there is not an error";
}

// The game screen drawn headless at half the design size: sky behind, the in-game screen with the
// level label at the top centre, the win panel and the ink cover above everything.
class GameUIPixels : public game::test::WidgetPixelTest {
protected:
    const engine::Color kSky = engine::Color::FromHex(0x8ECAE6);
    const engine::Color kInk = engine::Color::FromHex(0x2B2D42);
    const engine::Color kPaper = engine::Color::FromHex(0xFFF8EC);

    void SetUp() override {
        WidgetPixelTest::SetUp();
        engine::Time::setTimeScale(1); // the screen's tweens run on game time

        // Siblings are drawn in the order they are created: the sky comes first and the cover
        // last, or the cover could not hide the win panel.
        Rect("Sky", canvasRect_, {270, 480}, {540, 960})->gameObject()->AddComponent<engine::Image>()->color =
            kSky;
        engine::RectTransform* inGame = Rect("InGame", canvasRect_, {270, 480}, {540, 960});
        auto* inGameGroup = inGame->gameObject()->AddComponent<CanvasGroup>();
        inGameGroup->alpha = 0;
        label_ = Rect("LevelLabel", inGame, {270, 900}, {400, 70})->gameObject()->AddComponent<Text>();
        label_->fontSize = 30;
        label_->fontStyle = engine::FontStyle::Bold;
        label_->alignment = engine::TextAnchor::MiddleCenter;
        label_->color = kInk;
        engine::RectTransform* win = Rect("Win", canvasRect_, {270, 480}, {440, 300});
        win->gameObject()->AddComponent<Image>()->color = kPaper;
        auto* winGroup = win->gameObject()->AddComponent<CanvasGroup>();
        winGroup->alpha = 0;
        winGroup->blocksRaycasts = false;
        cover_ = Rect("Cover", canvasRect_, {270, 480}, {540, 960})->gameObject()->AddComponent<Image>();
        cover_->color = kInk;

        engine::GameObject* ui = engine::GameObject::Create("GameUI");
        // Kept inactive until its four references are bound, for the same reason as in the other
        // fixture.
        ui->SetActive(false);
        controller_ = ui->AddComponent<GameUIController>();
        Bind(controller_, "cover", {cover_});
        Bind(controller_, "inGameUI", {inGameGroup});
        Bind(controller_, "levelCurrent", {label_});
        Bind(controller_, "resultWin", {winGroup});
        ui->SetActive(true);
        Frame();
    }
    // Ink pixels in a band of rows (the label's glyphs).
    int InkPixels(int yFrom, int yTo) const {
        int count = 0;
        for (int y = yFrom; y < yTo; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // y counts upwards from the bottom like the layout positions, while the pixel rows
                // run from the top, so the row is flipped.
                const glm::u8vec4 p = pixels_.At(x, kHeight - 1 - y);
                // The limits sit a little above the ink colour (43, 45, 66), which lets partly
                // blended glyph edges count too. Sky (142, 202, 230) and paper are far brighter.
                count += p.r < 80 && p.g < 80 && p.b < 100;
            }
        }
        return count;
    }
    // Blends linearly between two colours and fixes alpha at 1. Halfway from sky to ink the red
    // channel is (142 + 43) / 2 = 92.5.
    static engine::Color Mix(engine::Color a, engine::Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
    }

    GameUIController* controller_ = nullptr;
    Image* cover_ = nullptr;
    Text* label_ = nullptr;
};

TEST_F(GameUIPixels, TheCoverLiftsOffTheLevelLabelAndFallsAgainForTheNextLevel) {
    GlobalController::CurrentStage = StageScreen::InGame;
    controller_->ShowInGameUI(12);
    Frames(12); // 0.2 s of the 0.4 s fade-out
    Render("gameui_uncovering.png");
    // This point lies outside both the label and the win panel, so only the sky and the cover
    // contribute to its colour.
    ExpectNear(20, 100, Mix(kSky, kInk, 0.5f));
    Frames(12);
    Render("gameui_level.png");
    ExpectNear(20, 100, kSky);
    EXPECT_GT(InkPixels(870, 930), 200); // "关卡 12" at the top centre
    // No ink below the label means the cover has gone completely and the win panel's area holds
    // nothing dark.
    EXPECT_EQ(InkPixels(0, 860), 0);

    controller_->ShowGameEnd(true);
    // 0.2 s completes the win screen's fade, so its centre must show pure paper.
    Frames(12);
    Render("gameui_win.png");
    ExpectNear(270, 480, kPaper);
    EXPECT_EQ(InkPixels(870, 930), 0); // the in-game screen faded out

    controller_->ShowLevelBreak([] {}, 0.3f, 0, false);
    Frames(18);
    Render("gameui_break.png");
    ExpectNear(270, 480, kInk);
    // Checked away from the win panel as well, to show that the cover fills the screen and does
    // not just hide the panel.
    ExpectNear(20, 900, kInk);
}

} // namespace
