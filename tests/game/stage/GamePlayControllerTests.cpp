/*
 * Drives a level's controller through its first frame, hints, wins, losses and end sequences,
 * using counting fakes for the level pieces. SetUp creates the stage, cutter, line and music
 * objects first, because the controller looks for its partners in the first frame that Load runs.
 * A win passes from CheckWin or FinishDraw to the level's object switches and then to the
 * characters' end sequences, or straight to the stage when no sequence can report the outcome. The
 * win flag and the Instance pointers are static, so the fixture sets or clears them around each
 * test.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"

#include "game/haptics/HapticController.h"
#include "game/stage/ActionEndBase.h"
#include "game/stage/DrawPhysicsLineBase.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/LinecastCutterBase.h"
#include "game/stage/MusicPlaylistBase.h"
#include "game/stage/StageComponents.h"
#include "game/stage/StageController.h"
#include "game/stage/TypePlayBase.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <string>

using game::GamePlayController;
using game::StageController;

namespace {

// Stand-ins for the level pieces the controller drives, counting what it asks of them.
struct FakeActionEnd : game::ActionEndBase {
    // One counter for each sequence. The overrides only count and do not report back, so the
    // stage's IsOver stays false unless the controller itself ends the stage.
    int starts = 0, wins = 0, loses = 0, dies = 0;
    void StartScene() override { ++starts; }
    void Win() override { ++wins; }
    void Lose() override { ++loses; }
    void Die() override { ++dies; }
};
struct FakePiece : game::TypePlayBase {
    // Makes isDone a named field that level data can set. LevelJson leaves it out, so the tests
    // set it by hand.
    void Reflect(engine::FieldVisitor& v) override { v.Field("isDone", isDone); }
};
struct FakeLine : game::DrawPhysicsLineBase {
    // Counts the calls, since the controller is expected to add the level's points exactly once,
    // in its first frame.
    int addPoints = 0;
    void AddPoints() override { ++addPoints; }
};
struct FakeMusic : game::MusicPlaylistBase {
    // Shows that a repeated win does not start the win track again.
    int winTracks = 0;
    void PlayWinTrack() override { ++winTracks; }
};
// Needs no behaviour, because the controller only switches the cutter's game object on and off.
struct FakeCutter : game::LinecastCutterBase {};

// A level template: a root with the controller (extra fields spliced in) and one child per role.
std::string LevelJson(const std::string& controllerFields) {
    // The objects start in the opposite state to the one a win leaves: On is inactive, FadeIn has
    // alpha 0 and Small is scaled down, so each switch shows. Extra fields follow limitTimeCut and
    // have to begin with a comma. No piece is listed in lstTypesPlay by default, and Boy stands
    // before Cat, which sets the order in which their end sequences are collected.
    return R"({"objects": [{"id": "level", "name": "Level", "components": [
        {"type": "GamePlayController", "eFinish": "#finish", "hint": "#hint", "hand": "#hand",
         "lstEnableWin": ["#on"], "lstDisableWin": ["#off"], "lstFadeInWin": ["#fadeIn"],
         "lstFadeOutWin": ["#fadeOut"], "lstScaleOneWin": ["#small"], "lsRigid": ["#body"],
         "lsDisCollision": ["#wall"], "lstEnableInLose": ["#broken"], "lstDisableInLose": ["#whole"],
         "limitTimeCut": 3)" +
           controllerFields + R"(}],
      "children": [
        {"id": "hint", "name": "Hint"},
        {"id": "hand", "name": "Hand"},
        {"id": "on", "name": "On", "active": false},
        {"id": "off", "name": "Off"},
        {"id": "fadeIn", "name": "FadeIn", "components": [{"type": "SpriteRenderer", "color": "#FFFFFF00"}]},
        {"id": "fadeOut", "name": "FadeOut", "components": [{"type": "SpriteRenderer"}]},
        {"id": "small", "name": "Small", "transform": {"scale": [0.2, 0.3, 1]}},
        {"id": "body", "name": "Body", "components": [{"type": "Rigidbody2D"}]},
        {"id": "wall", "name": "Wall", "components": [{"type": "BoxCollider2D"}]},
        {"id": "finish", "name": "Finish", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
        {"id": "broken", "name": "Broken", "active": false},
        {"id": "whole", "name": "Whole"},
        {"id": "pieceA", "name": "PieceA", "components": [{"type": "FakePiece"}]},
        {"id": "pieceB", "name": "PieceB", "components": [{"type": "FakePiece"}]},
        {"id": "final1", "name": "Final1", "active": false, "components": [{"type": "SpriteRenderer"}]},
        {"id": "final2", "name": "Final2", "active": false, "components": [{"type": "SpriteRenderer"}]},
        {"id": "boy", "name": "Boy", "components": [{"type": "FakeActionEnd"}]},
        {"id": "cat", "name": "Cat", "components": [{"type": "FakeActionEnd"}]}
      ]}]})";
}

class GamePlayControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        game::RegisterStageComponents();
        // Only these two fakes are named in the level's JSON; the others are added from code and
        // need no registration.
        engine::ComponentRegistry::Register<FakeActionEnd>("FakeActionEnd");
        engine::ComponentRegistry::Register<FakePiece>("FakePiece");
        // The request list is static, and Successes counts everything in it, so requests from an
        // earlier test have to go.
        game::HapticController::ClearRequests();
        GamePlayController::isWin = true; // left over from the level before
        // The stage is not entered: only End is exercised, through its IsOver flag.
        game::GlobalController::StartSceneName = "Splash";
        auto* stageObject = engine::GameObject::Create("Stage");
        stage = stageObject->AddComponent<StageController>();
        stage->SetEnabled(false);
        // Set by hand because the controller reaches the stage through this pointer when it ends
        // the level.
        StageController::Instance = stage;
        cutter = engine::GameObject::Create("Cutter")->AddComponent<FakeCutter>();
        line = engine::GameObject::Create("Line")->AddComponent<FakeLine>();
        music = engine::GameObject::Create("Music")->AddComponent<FakeMusic>();
    }
    // The static pointer outlives the fixture, so it is cleared to keep a later test from reaching
    // this test's stage.
    void TearDown() override {
        GameFixture::TearDown();
        StageController::Instance = nullptr;
    }
    // Instantiates the level and runs its first frame.
    void Load(const std::string& controllerFields = "") {
        auto result = engine::SceneLoader::LoadText(LevelJson(controllerFields), "level.json");
        ASSERT_EQ(result.problems, 0);
        // The scene takes over the loaded root, and level and gp merely point into it.
        level = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
        gp = level->GetComponent<GamePlayController>();
        Frames(1);
    }
    // The name has to be that of a direct child of the level, because the result is dereferenced
    // at once. Inactive children are found too, which the tests on hidden objects rely on.
    engine::GameObject* Child(const char* name) const { return level->transform()->Find(name)->gameObject(); }
    FakeActionEnd* End(const char* name) const { return Child(name)->GetComponent<FakeActionEnd>(); }
    FakePiece* Piece(const char* name) const { return Child(name)->GetComponent<FakePiece>(); }
    float Alpha(const char* name) const {
        return Child(name)->GetComponent<engine::SpriteRenderer>()->color.a;
    }
    // Counts Success requests alone, so haptics of other types do not disturb the tests that
    // expect exactly one per win.
    int Successes() const {
        const auto& requests = game::HapticController::Requests();
        return static_cast<int>(
            std::count_if(requests.begin(), requests.end(),
                          [](const game::HapticRequest& r) { return r.type == game::HapticType::Success; }));
    }
    // Removes the characters' end sequences from the level.
    void RemoveActionEnds() { gp->actionEnds.clear(); }

    engine::SceneManager scenes;
    StageController* stage = nullptr;
    FakeCutter* cutter = nullptr;
    FakeLine* line = nullptr;
    FakeMusic* music = nullptr;
    engine::GameObject* level = nullptr;
    GamePlayController* gp = nullptr;
};

TEST_F(GamePlayControllerTest, FirstFrameRegistersAndPreparesTheLevel) {
    Load();
    EXPECT_EQ(GamePlayController::Instance, gp);
    // SetUp left the flag true, so false here proves that the first frame resets it. Otherwise a
    // new level would count as already won.
    EXPECT_FALSE(GamePlayController::isWin);
    // Copied from limitTimeCut, which LevelJson sets to 3.
    EXPECT_EQ(gp->timeCut, 3);
    EXPECT_EQ(line->addPoints, 1);
    EXPECT_EQ(gp->playlistManager.get(), music);
    EXPECT_FALSE(cutter->gameObject()->activeSelf()); // not a cutting level
    ASSERT_EQ(gp->actionEnds.size(), 2u);
    EXPECT_EQ(gp->actionEnds[0].get(), End("Boy"));
    EXPECT_EQ(gp->actionEnds[1].get(), End("Cat"));
    // Without a tutorial the hint and the hand start hidden.
    EXPECT_FALSE(Child("Hint")->activeSelf());
    EXPECT_FALSE(Child("Hand")->activeSelf());
    // Instance is read one frame after the request to destroy the level, when the controller is
    // gone and has withdrawn its pointer.
    level->SetActive(false);
    engine::Object::Destroy(level);
    Frames(1);
    EXPECT_EQ(GamePlayController::Instance, nullptr);
}

TEST_F(GamePlayControllerTest, CollectsActiveEndSequencesAfterThoseListedInTheLevel) {
    // Load is bypassed because it runs the first frame itself, and the hidden character has to
    // exist before that frame collects the sequences.
    auto result = engine::SceneLoader::LoadText(LevelJson(R"(, "actionEnds": ["#cat"])"), "level.json");
    ASSERT_EQ(result.problems, 0);
    level = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
    gp = level->GetComponent<GamePlayController>();
    auto* hidden = engine::GameObject::Create("Hidden", level->transform());
    hidden->AddComponent<FakeActionEnd>();
    hidden->SetActive(false);
    Frames(1);
    ASSERT_EQ(gp->actionEnds.size(), 2u); // the listed one once, the hidden one not at all
    // Cat comes first because the level lists it, although Boy is the earlier child. Collecting
    // appends Boy and skips Cat, which is already there.
    EXPECT_EQ(gp->actionEnds[0].get(), End("Cat"));
    EXPECT_EQ(gp->actionEnds[1].get(), End("Boy"));
}

TEST_F(GamePlayControllerTest, CuttingLevelKeepsTheCutterAndMissingCutterIsReported) {
    // The flag spares the cutter the switching off that other levels do in their first frame.
    Load(R"(, "isLevelPlayCuttingStype": true)");
    EXPECT_TRUE(cutter->gameObject()->activeSelf());
    gp->SetLineCutterActive(false);
    EXPECT_FALSE(cutter->gameObject()->activeSelf());
    gp->SetLineCutterActive(true);
    EXPECT_TRUE(cutter->gameObject()->activeSelf());

    engine::Object::Destroy(cutter->gameObject());
    // Lets the destruction take effect before the controller looks for a cutter again.
    Frames(1);
    engine::LogCapture log;
    gp->SetLineCutterActive(false); // nothing to switch off: what every level without cutting does
    EXPECT_TRUE(log.Errors().empty());
    gp->SetLineCutterActive(true);
    EXPECT_TRUE(log.HasError("no sprite cutter in the scene to switch on"));
}

TEST_F(GamePlayControllerTest, TutorialKeepsTheHintUntilTheWin) {
    Load(R"(, "hasTutorial": true)");
    EXPECT_TRUE(Child("Hint")->activeSelf());
    EXPECT_TRUE(Child("Hand")->activeSelf());
    // The win clears both the hint and the hand, even in a tutorial level that showed them from
    // the start.
    gp->FinishDraw();
    EXPECT_FALSE(Child("Hint")->activeSelf());
    EXPECT_FALSE(Child("Hand")->activeSelf());
}

TEST_F(GamePlayControllerTest, RewardedHintShowsAndHides) {
    Load();
    gp->Hint(true);
    EXPECT_TRUE(Child("Hint")->activeSelf());
    gp->Hint(false);
    EXPECT_FALSE(Child("Hint")->activeSelf());
}

TEST_F(GamePlayControllerTest, OpeningSequencesStartOnceWhenPlayGoesLive) {
    Load();
    // Hidden before play goes live, since the controller checks which characters are active at the
    // moment it starts the openings.
    Child("Cat")->SetActive(false);
    Frames(3);
    EXPECT_EQ(End("Boy")->starts, 0);
    // The controller watches this static flag from frame to frame. Three frames follow so that a
    // sequence started on each frame would count 3 instead of 1.
    StageController::IsStart = true;
    Frames(3);
    EXPECT_TRUE(gp->HasStartedOpening());
    EXPECT_EQ(End("Boy")->starts, 1);
    EXPECT_EQ(End("Cat")->starts, 0); // hidden characters do not open
}

TEST_F(GamePlayControllerTest, CheckWinNeedsEveryListedPiece) {
    Load(R"(, "lstTypesPlay": ["#pieceA", "#pieceB"])");
    // Neither piece is done here and only one is done at the next check, so a win on any single
    // piece would be caught.
    gp->CheckWin();
    EXPECT_FALSE(GamePlayController::isWin);
    Piece("PieceA")->isDone = true;
    gp->CheckWin();
    EXPECT_FALSE(GamePlayController::isWin);
    Piece("PieceB")->isDone = true;
    gp->CheckWin();
    gp->CheckWin(); // both pieces report again
    EXPECT_TRUE(GamePlayController::isWin);
    EXPECT_EQ(Successes(), 1);
    EXPECT_EQ(music->winTracks, 1);
    EXPECT_EQ(End("Boy")->wins, 1);
    EXPECT_EQ(End("Cat")->wins, 1);
    EXPECT_FALSE(stage->IsOver); // the last end sequence reports the outcome
}

// PieceA is done but not listed. With an empty list no unfinished piece can be found, so a check
// that looked only for those would win at once.
TEST_F(GamePlayControllerTest, EmptyPieceListNeverWins) {
    Load();
    Piece("PieceA")->isDone = true;
    gp->CheckWin();
    EXPECT_FALSE(GamePlayController::isWin);
    EXPECT_EQ(Successes(), 0);
}

TEST_F(GamePlayControllerTest, SetAllDoneMarksWithoutWinning) {
    Load(R"(, "lstTypesPlay": ["#pieceA", "#pieceB"])");
    // Marking the pieces and judging them are separate steps: the win comes only with the CheckWin
    // that follows.
    gp->SetAllDone();
    EXPECT_TRUE(Piece("PieceA")->isDone);
    EXPECT_TRUE(Piece("PieceB")->isDone);
    EXPECT_FALSE(GamePlayController::isWin);
    gp->CheckWin();
    EXPECT_TRUE(GamePlayController::isWin);
}

TEST_F(GamePlayControllerTest, WinSwitchesTheLevelObjects) {
    Load();
    // Made kinematic first, so that the dynamic type seen afterwards can only come from the win.
    Child("Body")->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    gp->FinishDraw();
    EXPECT_TRUE(Child("On")->activeSelf());
    EXPECT_FALSE(Child("Off")->activeSelf());
    EXPECT_EQ(Child("Small")->transform()->localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(Child("Body")->GetComponent<engine::Rigidbody2D>()->bodyType(),
              engine::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(Child("Wall")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(Child("Finish")->GetComponent<engine::ParticleSystem>()->isPlaying());
    // The fades last 60 frames. After 30, FadeIn has gone from 0 to about 0.5 and FadeOut from 1
    // to about 0.5.
    Frames(30);
    EXPECT_NEAR(Alpha("FadeIn"), 0.5f, 0.02f);
    EXPECT_NEAR(Alpha("FadeOut"), 0.5f, 0.02f);
    Frames(30);
    EXPECT_FLOAT_EQ(Alpha("FadeIn"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("FadeOut"), 0.0f);
}

TEST_F(GamePlayControllerTest, SecondWinChangesNothing) {
    Load();
    gp->FinishDraw();
    // Serves as a probe: a second win that ran the switches again would turn this object back on.
    Child("On")->SetActive(false);
    gp->FinishDraw();
    EXPECT_FALSE(Child("On")->activeSelf());
    EXPECT_EQ(End("Boy")->wins, 1);
    EXPECT_EQ(Successes(), 1);
}

TEST_F(GamePlayControllerTest, WithoutEndSequencesTheWinEndsTheStageAtOnce) {
    Load();
    // Has to follow Load, whose first frame fills the list. The characters themselves stay in the
    // level; only the controller forgets them.
    RemoveActionEnds();
    gp->FinishDraw();
    EXPECT_TRUE(stage->IsOver);
    EXPECT_EQ(stage->RunningCoroutines(), 1u); // the stage's end sequence is under way
}

// Each entry point with the sequence it starts; the stage is ended by the sequences, unless a
// character is hidden or there are none.
enum class EndEntry { Win, Lose, Die };

// With both characters active the stage is left for their sequences to end. One hidden character,
// or an empty list, makes the controller end it itself, since the outcome would otherwise not be
// reported.
TEST_F(GamePlayControllerTest, EndEntryPointsStartTheMatchingSequences) {
    Load();
    // Clears IsOver first, so that each call shows its own effect. The win goes through SetAnimWin
    // because FinishDraw acts only once per level and could not be repeated here.
    auto enter = [this](EndEntry entry) {
        stage->IsOver = false;
        switch (entry) {
        case EndEntry::Win:
            gp->SetAnimWin();
            break;
        case EndEntry::Lose:
            gp->SetAnimLose();
            break;
        case EndEntry::Die:
            gp->DieEnd();
            break;
        }
    };
    // Picks the counter that belongs to the entry point, so a call that started the wrong sequence
    // leaves the expected count too low.
    auto count = [](const FakeActionEnd* end, EndEntry entry) {
        return entry == EndEntry::Win ? end->wins : entry == EndEntry::Lose ? end->loses : end->dies;
    };
    for (EndEntry entry : {EndEntry::Win, EndEntry::Lose, EndEntry::Die}) {
        SCOPED_TRACE(static_cast<int>(entry));
        enter(entry);
        EXPECT_EQ(count(End("Boy"), entry), 1);
        EXPECT_EQ(count(End("Cat"), entry), 1);
        EXPECT_FALSE(stage->IsOver);

        // With Cat hidden the second call takes Boy from 1 to 2, leaves Cat at 1 and ends the
        // stage.
        Child("Cat")->SetActive(false);
        enter(entry);
        EXPECT_EQ(count(End("Boy"), entry), 2); // started before the hidden one was met
        EXPECT_EQ(count(End("Cat"), entry), 1);
        EXPECT_TRUE(stage->IsOver);
        Child("Cat")->SetActive(true);
    }
    // The empty list is the other case in which the controller ends the stage at once, whichever
    // entry point is used.
    RemoveActionEnds();
    for (EndEntry entry : {EndEntry::Win, EndEntry::Lose, EndEntry::Die}) {
        SCOPED_TRACE(static_cast<int>(entry));
        enter(entry);
        EXPECT_TRUE(stage->IsOver);
    }
}

TEST_F(GamePlayControllerTest, WinWithMissingLevelPartsIsReportedAndGoesOn) {
    Load();
    // Without end sequences the win goes directly to the stage controller, which is what brings
    // out the missing stage error.
    RemoveActionEnds();
    gp->lstFadeInWin = {Child("Hand")}; // nothing on it to fade
    // The object is destroyed but the controller's field remains, and after the next frame it
    // reads as not set.
    engine::Object::Destroy(Child("Finish"));
    StageController::Instance = nullptr;
    Frames(1);
    engine::LogCapture log;
    gp->FinishDraw();
    EXPECT_TRUE(log.HasError("'Hand' has no sprite, canvas group or graphic to fade"));
    EXPECT_TRUE(log.HasError("field 'eFinish' is not set"));
    EXPECT_TRUE(log.HasError("no stage controller to end the level"));
    EXPECT_TRUE(GamePlayController::isWin);
    EXPECT_TRUE(Child("On")->activeSelf()); // the other switches still ran
}

TEST_F(GamePlayControllerTest, FinalSwapFadesTheFinalSpritesIn) {
    Load(R"(, "listFinal": ["#final1", "#final2"], "fadeDuration": 0.5, "delayTimeFinalList": 1)");
    gp->FinishDraw();
    // The delay of 1 second is 60 frames, so one frame short of it the level still shows the
    // ordinary win objects.
    Frames(59);
    EXPECT_TRUE(Child("On")->activeSelf());
    EXPECT_FALSE(Child("Final1")->activeSelf());
    Frames(1);
    // The swap hides what the win had just switched on, so that only the final sprites remain.
    EXPECT_FALSE(Child("On")->activeSelf());
    for (const char* name : {"Final1", "Final2"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Child(name)->activeSelf());
        // The sprites are fully opaque in the level data, so the swap has to bring their alpha
        // down to nearly 0 before fading, or they would pop in at full strength.
        EXPECT_LT(Alpha(name), 0.05f);
    }
    // Half of the 0.5 second fade, which takes 30 frames.
    Frames(15);
    EXPECT_NEAR(Alpha("Final1"), 0.5f, 0.05f);
    Frames(15);
    EXPECT_FLOAT_EQ(Alpha("Final1"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha("Final2"), 1.0f);
}

TEST_F(GamePlayControllerTest, CutFakeSwitchesTheLossObjects) {
    Load();
    gp->CutFake();
    EXPECT_TRUE(Child("Broken")->activeSelf());
    EXPECT_FALSE(Child("Whole")->activeSelf());
    // The loss objects are switched without touching the win flag, so a fake cut does not count as
    // a win.
    EXPECT_FALSE(GamePlayController::isWin);
}

TEST_F(GamePlayControllerTest, ShakeSwingsSidewaysAndComesBack) {
    Load(R"(, "shakeDuration": 0.5, "shakeStrength": 0.5)");
    engine::Transform* t = Child("Off")->transform();
    // A start away from the origin tells a return to the starting place apart from a reset to
    // zero, and shows that y is left alone.
    t->SetPosition({3, 2, 0});
    // The swings are random, and a fixed seed gives the same ones in each run.
    engine::Random::Seed(7);
    float widest = 0;
    gp->Shake(t->gameObject());
    // The 0.5 second shake lasts 30 frames. Its widest swing is gathered over all of them, because
    // a single frame could happen to lie near the centre.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_FLOAT_EQ(t->position().y, 2.0f);
        widest = std::max(widest, std::abs(t->position().x - 3));
    }
    EXPECT_GT(widest, 0.0f);
    // The strength of 0.5 is the greatest distance allowed from x = 3, with a little room for
    // rounding.
    EXPECT_LE(widest, 0.5f + 1e-4f);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-4f);
}

} // namespace
