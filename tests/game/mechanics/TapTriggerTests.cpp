/*
 * Plays taps at tap-driven components in two ways. The first tests call the pointer handlers
 * directly and watch body types, positions, active flags, haptic requests and a shared pointer
 * count. The later fixtures build on one another: one adds a tagged camera and an event system, so
 * that touches injected at world points reach colliders, and the next puts a started level on top.
 * The haptic requests and the button count are static, so the tests that read them reset them
 * first.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

#include "game/core/GlobalController.h"
#include "game/haptics/HapticController.h"
#include "game/mechanics/DisableObject.h"
#include "game/mechanics/FailChoice.h"
#include "game/mechanics/MechanicComponents.h"
#include "game/mechanics/ObjectHandleOnMouseUp.h"
#include "game/mechanics/TapEnableRigidbody.h"
#include "game/mechanics/TapOnObject.h"
#include "game/stage/LevelController.h"
#include "game/stage/MissedTapFeedback.h"
#include "game/stage/SingleLevelController.h"
#include "game/stage/TouchController.h"
#include "game/widgets/HandleButtonEvent.h"
#include "game/widgets/WidgetComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <algorithm>
#include <memory>
#include <set>

using engine::RigidbodyType2D;

namespace {

using TapTriggers = MechanicsFixture;

TEST_F(TapTriggers, EachTapReleasesOneHeldBodyUntilNoneIsLeft) {
    auto* tap = Make("Tap")->AddComponent<game::TapEnableRigidbody>();
    std::vector<engine::Rigidbody2D*> bodies;
    for (const char* name : {"A", "B", "C"}) {
        auto* rb = Make(name)->AddComponent<engine::Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        bodies.push_back(rb);
        tap->itemList.push_back(rb);
    }
    stage->IsOver = true; // the state of play is not looked at
    // Bodies seen as dynamic are gathered over all taps; three distinct ones after three taps show
    // that each tap freed a different body.
    std::set<engine::Rigidbody2D*> released;
    for (int t = 1; t <= 3; ++t) {
        tap->OnMouseUpAsButton();
        int dynamic = 0;
        for (auto* rb : bodies) {
            if (rb->bodyType() == RigidbodyType2D::Dynamic) {
                ++dynamic;
                released.insert(rb);
            }
        }
        EXPECT_EQ(dynamic, t);
    }
    EXPECT_EQ(released.size(), 3u);
    // A fourth tap finds nothing left to free and must leave the three bodies as they are.
    tap->OnMouseUpAsButton();
    for (auto* rb : bodies)
        EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
}

TEST_F(TapTriggers, TheReleaseOrderFollowsTheSeededDrawAndSkipsMissingOrStaticBodies) {
    // Builds a fresh set for one seed: indices 0, 1 and 3 are kinematic, 2 is static and a null
    // entry ends the list. It returns the indices in the order they were freed. Seeding comes
    // before any tap draws, which is what makes two runs comparable.
    auto run = [this](uint64_t seed) {
        engine::Random::Seed(seed);
        auto* tap = Make("Tap")->AddComponent<game::TapEnableRigidbody>();
        std::vector<engine::Rigidbody2D*> bodies;
        for (int i = 0; i < 4; ++i) {
            auto* rb = Make("Item")->AddComponent<engine::Rigidbody2D>();
            rb->SetBodyType(i == 2 ? RigidbodyType2D::Static : RigidbodyType2D::Kinematic);
            bodies.push_back(rb);
            tap->itemList.push_back(rb);
        }
        tap->itemList.push_back(nullptr);
        std::vector<int> order;
        // Three taps for three bodies that can be freed: a tap spent on the static or the null
        // entry would leave the order one short.
        for (int t = 0; t < 3; ++t) {
            tap->OnMouseUpAsButton();
            for (int i = 0; i < 4; ++i) {
                // A freed body stays dynamic, so an index is recorded the first time it is seen
                // and skipped on later taps.
                bool counted = std::find(order.begin(), order.end(), i) != order.end();
                if (!counted && bodies[static_cast<size_t>(i)]->bodyType() == RigidbodyType2D::Dynamic) {
                    order.push_back(i);
                }
            }
        }
        EXPECT_EQ(bodies[2]->bodyType(), RigidbodyType2D::Static);
        return order;
    };
    std::vector<int> first = run(11);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(run(11), first);
}

TEST_F(TapTriggers, AReleaseLetsTheObjectsOwnBodyFall) {
    auto* o = Make("Held", {0, 5});
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* handle = o->AddComponent<game::ObjectHandleOnMouseUp>();
    // While the body is kinematic, ten frames must not move it from y 5; the fall measured later
    // then comes from the release.
    Frames(10);
    EXPECT_FLOAT_EQ(o->transform()->position().y, 5.0f);
    handle->OnMouseUp();
    Frames(10);
    EXPECT_LT(o->transform()->position().y, 5.0f);
    // Without a body a release does nothing (and does not fail).
    Make("Bare")->AddComponent<game::ObjectHandleOnMouseUp>()->OnMouseUp();
}

TEST_F(TapTriggers, DisableObjectHidesItsObjectAfterItsTime) {
    auto* o = Make("Hint");
    o->AddComponent<game::DisableObject>()->time = 0.5f;
    // At 60 frames a second, 28 frames are about 0.47 s, just short of the 0.5 s set; four more
    // make about 0.53 s. The checks stand on either side of the limit, not on the exact frame.
    Frames(28);
    EXPECT_TRUE(o->activeSelf());
    Frames(4);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(TapTriggers, FailChoiceBuzzesOnlyWhileTheLevelIsOn) {
    game::GlobalController::IsHapticOn = true;
    // The request list is static, so requests left by other code would spoil the counts below.
    game::HapticController::ClearRequests();
    auto* fail = Make("Wrong")->AddComponent<game::FailChoice>();
    fail->OnMouseUpAsButton();
    // A fatal check, since the next line indexes the first request.
    ASSERT_EQ(game::HapticController::Requests().size(), 1u);
    EXPECT_EQ(game::HapticController::Requests()[0].type, game::HapticType::Failure);
    stage->IsOver = true;
    fail->OnMouseUpAsButton();
    EXPECT_EQ(game::HapticController::Requests().size(), 1u);
    game::HapticController::ClearRequests();
}

TEST_F(TapTriggers, ButtonsCountThePointerInAndOut) {
    game::HandleButtonEvent::OverButtonsCount = 0;
    auto* a = Make("A")->AddComponent<game::HandleButtonEvent>();
    auto* b = Make("B")->AddComponent<game::HandleButtonEvent>();
    engine::PointerEventData e;
    a->OnPointerEnter(e);
    b->OnPointerEnter(e);
    EXPECT_EQ(game::HandleButtonEvent::OverButtonsCount, 2);
    a->OnPointerExit(e);
    b->OnPointerExit(e);
    EXPECT_EQ(game::HandleButtonEvent::OverButtonsCount, 0);
    b->OnPointerExit(e); // an exit without an enter
    EXPECT_EQ(game::HandleButtonEvent::OverButtonsCount, 0);
    // A button hidden under the finger gets no exit: it gives its count back itself.
    a->OnPointerEnter(e);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(game::HandleButtonEvent::OverButtonsCount, 0);
}

TEST_F(TapTriggers, EveryTriggerIsRegisteredByName) {
    game::RegisterMechanicComponents();
    game::RegisterWidgetComponents(); // HandleButtonEvent is the widgets' own
    for (const char* name :
         {"CollisionActive", "TapEnableRigidbody", "ObjectHandleOnMouseUp", "DisableObject", "FailChoice",
          "HandleButtonEvent", "DragObject", "DragHorizontal2D", "DragVertically", "ZoomToScale",
          "TransformFollow", "MoveFollow", "MoveOnMouse", "ShakeObject", "LightningSimulator", "HeatWaves",
          "ClickEffect", "PingPongRotation"}) {
        EXPECT_TRUE(engine::ComponentRegistry::Find(name)) << name;
    }
}

// Taps played through the event system and the main camera, as the game delivers them: a tap on
// a piece is a press and a release over the same collider.
class TapRule : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::Input::Reset();
        auto* eye = Make("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetTargetSize({1080, 1920});
        events = std::make_unique<engine::EventSystem>(world);
    }
    void TearDown() override {
        // The event system was built on the world, so it goes before the base fixture tears down.
        events.reset();
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }
    // One frame with finger 0 down (or just lifted) over the world point.
    void Finger(bool down, glm::vec2 at) {
        // Touches are injected in screen coordinates, so the world point is converted first. The
        // injection comes before the input frame begins, and the world runs last, so that it sees
        // the new finger state.
        glm::vec3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
        engine::Input::Inject(0, down, {screen.x, screen.y});
        engine::Input::BeginFrame();
        Frames(1);
    }
    engine::GameObject* Piece(const char* name, glm::vec2 at) {
        auto* o = Make(name, at);
        o->AddComponent<engine::BoxCollider2D>();
        return o;
    }

    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::EventSystem> events;
};

TEST_F(TapRule, TapOnObjectActsOnlyOnAReleaseOverTheColliderItWentDownOn) {
    constexpr glm::vec2 kLamp{0, 0}, kLampEdge{0.3f, -0.2f}, kOther{2, 0}, kNothing{0, 3};
    struct Case {
        const char* what;
        glm::vec2 down, up;
        bool fires;
    };
    const Case cases[] = {
        {"down and up on it", kLamp, kLampEdge, true},
        {"down on it, up on nothing", kLamp, kNothing, false},
        {"down on it, up on another piece", kLamp, kOther, false},
        {"down on nothing, up on it", kNothing, kLamp, false},
        {"down on another piece, up on it", kOther, kLamp, false},
    };
    for (const Case& c : cases) {
        auto* lamp = Piece("Lamp", kLamp);
        auto* other = Piece("Other", kOther);
        auto* light = Make("Light");
        light->SetActive(false);
        lamp->AddComponent<game::TapOnObject>()->lstEnable.push_back(light);
        Frames(1);
        Finger(true, c.down);
        EXPECT_FALSE(light->activeSelf()) << c.what << ": nothing happens on the press";
        // The finger first moves to the release point while still down and lifts there a frame
        // later, so press and release positions differ without the lift itself being a jump.
        Finger(true, c.up);
        Finger(false, c.up);
        EXPECT_EQ(light->activeSelf(), c.fires) << c.what;
        // The next case puts its pieces on the same spots, so the old ones are destroyed and a
        // frame is run before it starts.
        for (engine::GameObject* o : {lamp, other, light})
            engine::Object::Destroy(o);
        Frames(1);
    }
}

// A level being played: a level controller holding a level, a touch receiver, a started stage.
class MissedTaps : public TapRule {
protected:
    void SetUp() override {
        TapRule::SetUp();
        Make("Touch")->AddComponent<game::TouchController>();
        auto* levels = Make("Levels")->AddComponent<game::LevelController>();
        levels->Level = Make("Level")->AddComponent<game::SingleLevelController>();
        // The started flag is set once the touch receiver and the level are in place, and a frame
        // is run before a test touches anything.
        game::StageController::IsStart = true;
        Frames(1);
    }
    // A press at one world point and a release at another, a frame apart.
    void Press(glm::vec2 down, glm::vec2 up) {
        Finger(true, down);
        Finger(true, up);
        Finger(false, up);
    }
};

TEST_F(MissedTaps, OnlyATapThatMeetsNothingWhileTheLevelIsOnShowsTheNoMark) {
    constexpr glm::vec2 kPiece{0, 0}, kNothing{0, 3}, kFarAway{2.5f, -3};
    struct Case {
        const char* what;
        glm::vec2 down, up;
        bool over;
        bool shown;
    };
    const Case cases[] = {
        {"a tap on nothing", kNothing, kNothing, false, true},
        {"a tap on a piece", kPiece, kPiece, false, false},
        {"a drag across nothing", kNothing, kFarAway, false, false},
        {"a tap on nothing after the level ended", kNothing, kNothing, true, false},
    };
    for (const Case& c : cases) {
        Piece("Piece", kPiece);
        // A new feedback for each case keeps a mark shown by one case from counting in the next.
        auto* feedback = Make("MissedTap")->AddComponent<game::MissedTapFeedback>();
        // Set before the press, so that in the last case the whole tap falls after the level's
        // end.
        stage->IsOver = c.over;
        Frames(1);
        Press(c.down, c.up);
        EXPECT_EQ(feedback->shown(), c.shown) << c.what;
        stage->IsOver = false;
        engine::Object::Destroy(feedback->gameObject());
        Frames(1);
    }
}

// The tap lands on a collider, which by itself shows no mark, as the table in the test above has
// it, so the mark here has to come from the wrong choice.
TEST_F(MissedTaps, AWrongChoiceShowsTheNoMarkToo) {
    Piece("Sock", {0, 0})->AddComponent<game::FailChoice>();
    auto* feedback = Make("MissedTap")->AddComponent<game::MissedTapFeedback>();
    Frames(1);
    Press({0, 0}, {0, 0});
    EXPECT_TRUE(feedback->shown());
}

} // namespace
