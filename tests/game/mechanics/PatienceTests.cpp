/*
 * Tests pieces that complete or lose a goal through waiting, resting, touching or counted taps. A
 * level built from JSON carries the component under test on its Clock object, or leaves Clock
 * empty when the test builds its own body. A win travels from the piece to the TypePlay goal,
 * which shows Won, and on to GamePlayController, so tests read the outcome from the objects shown
 * and from isWin. Live play hangs on the static IsStart and the stage's IsOver. Tests that loop
 * over cases must destroy the level and reset isWin and IsOver before the next Load, which
 * overwrites the level pointer.
 */
#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "game/mechanics/DragObject.h"
#include "game/mechanics/MechanicComponents.h"
#include "game/mechanics/PickUpBody.h"
#include "game/mechanics/RestingGoal.h"
#include "game/mechanics/TapCount.h"
#include "game/mechanics/TouchAnywhere.h"
#include "game/mechanics/TypePlay.h"
#include "game/mechanics/WaitGoal.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <memory>
#include <string>

using game::GamePlayController;
using game::StageController;

namespace {

// A level whose one goal ("Goal", a TypePlay) is completed by the piece under test, with a "Won"
// object the goal shows, a "Lost" object a losing move shows and a "Clock" the losing move stops.
// Play is live from the first frame.
class Patience : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        // The loader creates components from the type names in the JSON, so the types have to be
        // registered before Load is called.
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterStageComponents();
        game::RegisterMechanicComponents();
        engine::ComponentRegistry::Register<game::TypePlay>("TypePlay");
        engine::Input::Reset();
        StageController::IsStart = true;
    }
    void TearDown() override {
        // Released while the world it was constructed with still stands.
        events.reset();
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }
    // `pieces` are the components of the "Clock" object, spliced into the level.
    void Load(const std::string& pieces, float clockY = 0) {
        // The text is closed and reopened around clockY and pieces; empty pieces give Clock an
        // empty component list. lstTypesPlay holds a single goal, so completing that one is enough
        // to win.
        const std::string json = R"({"objects": [{"name": "Level", "components": [
            {"type": "GamePlayController", "eFinish": "#finish", "lstTypesPlay": ["#goal"]}],
          "children": [
            {"id": "finish", "name": "Finish", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
            {"id": "goal", "name": "Goal", "components": [{"type": "TypePlay", "lstEnable": ["#won"]}]},
            {"id": "won", "name": "Won", "active": false},
            {"id": "lost", "name": "Lost", "active": false},
            {"id": "crack", "name": "Crack", "active": false},
            {"id": "step1", "name": "Step1", "active": false},
            {"id": "step2", "name": "Step2", "active": false},
            {"id": "clock", "name": "Clock", "transform": {"position": [0, )" +
                                 std::to_string(clockY) + R"(, 0]}, "components": [)" + pieces + R"(]}
          ]}]})";
        auto result = engine::SceneLoader::LoadText(json, "level.json");
        // A problem in the spliced JSON stops the load here, before the first root is taken and
        // made part of the world.
        ASSERT_EQ(result.problems, 0);
        level = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
        Frames(1);
    }
    engine::GameObject* Child(const char* name) const { return level->transform()->Find(name)->gameObject(); }
    bool Shown(const char* name) const { return Child(name)->activeSelf(); }
    // Frames last 1/60 s. Adding 0.5 before the cast rounds to the nearest frame instead of
    // cutting down: 0.9 s gives 54 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // One frame with finger 0 pressed (or lifted) at a screen point.
    void Finger(bool down, glm::vec2 screen = {540, 960}) {
        engine::Input::Inject(0, down, screen);
        engine::Input::BeginFrame();
        Frames(1);
    }
    void Tap(glm::vec2 screen = {540, 960}) {
        Finger(true, screen);
        Finger(false, screen);
    }

    engine::GameObject* level = nullptr;
    std::unique_ptr<engine::EventSystem> events;
};

TEST_F(Patience, WaitGoalWinsAfterItsTimeOfLivePlayOnly) {
    Load(R"({"type": "WaitGoal", "time": 2, "piece": "#goal", "lstEnable": ["#crack"]})");
    Seconds(1);
    StageController::IsStart = false; // paused before the start: the clock holds
    Seconds(3);
    EXPECT_FALSE(Shown("Crack"));
    StageController::IsStart = true;
    engine::Input::SetPointerCaptured(true); // a full-screen ad covers the level: the clock holds
    Finger(false);
    Seconds(3);
    EXPECT_FALSE(Shown("Crack"));
    engine::Input::SetPointerCaptured(false);
    Finger(false);
    // One live second passed before the pauses, so this makes about 1.9 of the 2 seconds, and the
    // next 0.2 takes it past the limit. The single frames run by Load and Finger add only a few
    // hundredths. Had either pause counted, the goal would have been won long before.
    Seconds(0.9f);
    EXPECT_FALSE(GamePlayController::isWin);
    Seconds(0.2f);
    EXPECT_TRUE(Shown("Crack"));
    EXPECT_TRUE(Shown("Won"));
    EXPECT_TRUE(GamePlayController::isWin);
}

TEST_F(Patience, AWaitGoalSwitchedOffByALosingMoveNeverFinishes) {
    Load(R"({"type": "WaitGoal", "time": 1, "piece": "#goal"},
            {"type": "TouchAnywhere", "lstEnable": ["#lost"], "lstDisable": ["#clock"]})");
    // The tap comes about halfway through the 1 s wait. lstDisable names Clock itself, the object
    // that carries both components, so the WaitGoal goes inactive along with it and the 2 s that
    // follow add nothing to its time.
    Seconds(0.5f);
    Tap();
    EXPECT_TRUE(Shown("Lost"));
    Seconds(2);
    EXPECT_FALSE(Shown("Won"));
    EXPECT_FALSE(GamePlayController::isWin);
}

TEST_F(Patience, TouchAnywhereFiresOnceOnAnyPressOfLivePlay) {
    Load(R"({"type": "TouchAnywhere", "lstEnable": ["#lost"], "lstDisable": ["#crack"]})");
    // Crack is loaded inactive. Without this the later check that the touch hid it would pass even
    // if nothing had happened.
    Child("Crack")->SetActive(true);
    StageController::IsStart = false;
    Tap();
    EXPECT_FALSE(Shown("Lost")) << "before the level starts";
    StageController::IsStart = true;
    stage->IsOver = true;
    Tap();
    EXPECT_FALSE(Shown("Lost")) << "after the level is over";
    stage->IsOver = false;
    // The checks come before the finger lifts, which shows that the press fires the piece and not
    // the release.
    Finger(true);
    EXPECT_TRUE(Shown("Lost"));
    EXPECT_FALSE(Shown("Crack"));
    Finger(false);
    // Hidden by hand, so that a second firing would be seen as Lost coming on again.
    Child("Lost")->SetActive(false);
    Tap();
    EXPECT_FALSE(Shown("Lost")) << "only once";
}

TEST_F(Patience, PressesOnTheGameButtonsAreNotTouchesOfTheLevel) {
    events = std::make_unique<engine::EventSystem>(world);
    engine::Screen::SetSize(1080, 1920);
    auto canvasObject =
        engine::GameObject::CreateDetached("Canvas", std::make_unique<engine::RectTransform>());
    // The pointer is fetched before std::move hands the object to the scene; canvasObject can't be
    // used for it afterwards. The button below follows the same order.
    auto* canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
    world.ActiveScene().AddRoot(std::move(canvasObject));
    canvas->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    canvas->SetSizeDelta({0, 0});
    auto buttonObject =
        engine::GameObject::CreateDetached("HintButton", std::make_unique<engine::RectTransform>());
    auto* button = static_cast<engine::RectTransform*>(buttonObject->transform());
    canvas->AttachChild(std::move(buttonObject));
    button->SetAnchors({0, 0}, {0, 0});
    // Both anchors sit on one point, so the size delta is the whole size. Centred on (100, 1820),
    // the button covers x 0 to 200 and y 1720 to 1920: the first tap hits its middle and the one
    // at (540, 900) is far outside.
    button->SetSizeDelta({200, 200});
    button->SetAnchoredPosition({100, 1820}); // the top-left corner, in canvas units from the bottom left
    button->gameObject()->AddComponent<engine::Image>();
    // The layout is worked out once the button has its rectangle and image, so the taps meet the
    // final geometry.
    canvas->gameObject()->AddComponent<engine::Canvas>()->UpdateLayout();
    Load(R"({"type": "TouchAnywhere", "lstEnable": ["#lost"]})");
    Tap({100, 1820}); // over the button (screen y up)
    EXPECT_FALSE(Shown("Lost"));
    Tap({540, 900});
    EXPECT_TRUE(Shown("Lost"));
}

// A crate dropped over a floor, with the resting place either where it lands or above it.
TEST_F(Patience, RestingGoalCountsOnlyABodyLyingStillInItsPlace) {
    struct Case {
        const char* what;
        // Centre of the 2 x 2 place. At 0 it spans y -1 to 1, and the crate, 0.5 high on a floor
        // whose top is at -1, comes to rest inside it at -0.75. At 3 it spans 2 to 4, and the
        // crate only passes through.
        float zoneY;
        const char* tag;
        // A kinematic body isn't moved by gravity, so it hangs still inside the place from the
        // start: stillness there is not enough to win.
        engine::RigidbodyType2D body;
        // Goes straight into DragObject::isDragging, with no finger involved. The crate falls and
        // settles as in the first case, so the flag alone decides the outcome.
        bool held;
        bool wins;
    } cases[] = {
        {"lands and settles in the place", 0, "Crate", engine::RigidbodyType2D::Dynamic, false, true},
        {"falls through the place", 3, "Crate", engine::RigidbodyType2D::Dynamic, false, false},
        {"carried into the place", 0, "Crate", engine::RigidbodyType2D::Kinematic, false, false},
        {"settles but is held by a finger", 0, "Crate", engine::RigidbodyType2D::Dynamic, true, false},
        {"not a crate", 0, "Ball", engine::RigidbodyType2D::Dynamic, false, false},
    };
    for (const Case& c : cases) {
        Load(R"({"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                {"type": "RestingGoal", "nameTagCollision": "Crate", "restTime": 0.5, "piece": "#goal"})",
             c.zoneY);
        auto* floor = Make("Floor", {0, -1.5f});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
        auto* crate = Make("Crate", {0, c.zoneY + 0.5f});
        crate->SetTag(c.tag);
        crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        crate->AddComponent<engine::Rigidbody2D>()->SetBodyType(c.body);
        crate->AddComponent<game::DragObject>()->isDragging = c.held;
        // Leaves room for the fall and the restTime of 0.5 s, so a case that doesn't win is not
        // merely late.
        Seconds(3);
        EXPECT_EQ(GamePlayController::isWin, c.wins) << c.what;
        EXPECT_EQ(Shown("Won"), c.wins) << c.what;
        // isWin is static and the stage outlives the case, so a win would carry over into the next
        // one unless both are reset. The frame at the end lets the destruction take effect before
        // another level is loaded.
        for (engine::GameObject* o : {level, floor, crate})
            engine::Object::Destroy(o);
        GamePlayController::isWin = false;
        stage->IsOver = false;
        Frames(1);
    }
}

TEST_F(Patience, APickedUpBodyHangsStillInTheHandAndFallsWhenLetGo) {
    Load("");
    auto* floor = Make("Floor", {0, -1.5f});
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({10, 1});
    auto* crate = Make("Crate", {0, 2});
    crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    auto* body = crate->AddComponent<engine::Rigidbody2D>();
    auto* pick = crate->AddComponent<game::PickUpBody>();
    Seconds(0.3f);
    ASSERT_LT(body->velocity().y, -1.0f) << "falling before it is caught";
    // The hook is called directly, since this test sets up no camera or finger. Catching the body
    // has to clear the speed gained in the fall as well as make it kinematic, or it would drift on
    // through the second that follows.
    pick->OnMouseDown();
    Seconds(1);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
    const float heldAt = crate->transform()->position().y;
    pick->OnMouseUp();
    Seconds(2);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    EXPECT_LT(crate->transform()->position().y, heldAt - 1);
    EXPECT_NEAR(crate->transform()->position().y, -0.75f, 0.05f) << "at rest on the floor";
    stage->IsOver = true;
    pick->OnMouseDown();
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic) << "not once the level is over";
}

// TapCount is tapped through its own pointer hook, as a collider press delivers it.
class Counting : public Patience {
protected:
    // Looked up afresh on each call, because the looping test destroys the level and loads a new
    // one.
    game::TapCount* Counter() const { return Child("Clock")->GetComponent<game::TapCount>(); }
    // Each tap is followed by 0.3 s, less than the judgeDelay of 1 s, so the count is still open
    // when this returns.
    void Taps(int n) {
        for (int i = 0; i < n; ++i) {
            Counter()->OnMouseDown();
            Seconds(0.3f);
        }
    }
    void LoadCounter() {
        Load(R"({"type": "TapCount", "rightCount": 2, "judgeDelay": 1, "piece": "#goal",
                 "lstSteps": ["#step1", "#step2"], "lstEnableWrong": ["#lost"], "lstDisableWrong": ["#crack"]})");
        // Switched on so that a wrong count has something to hide; after a right count it must
        // still be showing.
        Child("Crack")->SetActive(true);
    }
};

TEST_F(Counting, EachTapShowsTheNextStepAndTheCountIsJudgedWhenTheTapsStop) {
    // One short of rightCount, exactly right, and one over. There are only two steps to show, so
    // the third tap reveals nothing new, yet it still counts and turns the win into a loss.
    struct Case {
        int taps;
        bool wins;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        LoadCounter();
        Taps(c.taps);
        EXPECT_EQ(Shown("Step2"), c.taps >= 2) << c.taps;
        EXPECT_FALSE(Counter()->isJudged) << c.taps << ": not while the taps go on";
        // Brings the time since the last tap to 1.3 s, past the judgeDelay.
        Seconds(1);
        EXPECT_TRUE(Counter()->isJudged) << c.taps;
        EXPECT_EQ(GamePlayController::isWin, c.wins) << c.taps;
        EXPECT_EQ(Shown("Won"), c.wins) << c.taps;
        EXPECT_EQ(Shown("Lost"), !c.wins) << c.taps;
        EXPECT_EQ(Shown("Crack"), c.wins) << c.taps;
        engine::Object::Destroy(level);
        GamePlayController::isWin = false;
        stage->IsOver = false; // a win without end sequences ends the stage
        Frames(1);
    }
}

TEST_F(Counting, TapsAfterTheJudgementOrOutsideLivePlayCountNothing) {
    LoadCounter();
    Seconds(3);
    EXPECT_FALSE(Counter()->isJudged) << "no tap, no judgement";
    stage->IsOver = true;
    // Had these two counted, the two taps below would bring the total to four and the win would
    // fail.
    Taps(2);
    EXPECT_EQ(Counter()->countTap, 0);
    stage->IsOver = false;
    Taps(2);
    Seconds(1);
    ASSERT_TRUE(GamePlayController::isWin);
    // The win has ended the stage too, so this tap comes both after the judgement and outside live
    // play; the count stays at 2.
    Taps(1);
    EXPECT_EQ(Counter()->countTap, 2);
}

} // namespace
