/*
 * Plays swipes against small levels and checks what a cut does to the object and to the level's
 * score. Level loads a controller, a cutter and tagged targets from JSON. Tests then either call
 * the cutter directly through Swipe or move a finger through the input with Finger. The target's
 * tag decides how a cut counts: Win adds to cutWin, Wrong uses up timeCut and switches the Broken
 * object on, Lose ends the counting. Both pieces keep the target's name, so results are looked up
 * by name.
 */
#include "engine/core/LogCapture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include "game/cutting/LinecastCutterBehaviour.h"
#include "game/cutting/MouseInputRepresentationBehaviour.h"
#include "game/cutting/SwipeTrail.h"
#include "tests/game/cutting/CuttingFixture.h"

#include <string>

namespace {

using game::GamePlayController;
using game::LinecastCutterBehaviour;

// A 2 x 2 sprite with a box collider and a kinematic body: a cut target of a level.
std::string Target(const std::string& name, const std::string& tag, glm::vec2 at,
                   const std::string& extra = "") {
    // `extra` is appended right after the last component, so it has to begin with a comma, as
    // Piece does. The id Piece writes is what a level's lstTypesPlay refers to with a leading #.
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": [)" +
           std::to_string(at.x) + ", " + std::to_string(at.y) + R"(, 0]}, "components": [
        {"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "BoxCollider2D", "size": [2, 2]})" +
           extra + "]}";
}
std::string Piece(const std::string& id) {
    return R"(, {"type": "TypePlay", "id": ")" + id + R"(", "typesPlay": "Cut"})";
}

class LinecastCutterTest : public CuttingFixture {
protected:
    // The level root with its controller and the cutter, then the targets, all in one file.
    void Level(const std::string& controllerFields, const std::string& targets) {
        // Broken starts inactive and is listed in lstEnableInLose, so finding it active shows that
        // the wrong-cut reaction ran. `controllerFields` continues the controller's object and has
        // to begin with a comma too.
        Load(R"({"id": "level", "name": "Level", "components": [{"type": "GamePlayController",
                 "isLevelPlayCuttingStype": true, "lstEnableInLose": ["#broken"])" +
             controllerFields + R"(}],
                 "children": [{"id": "broken", "name": "Broken", "active": false},
                              {"name": "Cutter", "components": [{"type": "LinecastCutterBehaviour"}]}]},)" +
             targets);
        Frames(1);
        play = GamePlayController::Instance;
        cutter = LinecastCutterBehaviour::instance;
        ASSERT_TRUE(play && cutter);
    }
    // Cuts at once, without input or a frame, so a test can check the outcome before physics moves
    // anything.
    void Swipe(glm::vec2 from, glm::vec2 to) { cutter->LinecastCut(from, to, engine::Physics2D::kAllLayers); }
    // Fails the test unless exactly one live object has the name. After a cut two pieces share it,
    // so fetch a target before swiping, or use Named.
    engine::GameObject* One(const std::string& name) {
        auto all = Named(name);
        EXPECT_EQ(all.size(), 1u) << name;
        return all.empty() ? nullptr : all[0];
    }
    bool Broken() { return One("Broken")->activeSelf(); }
    // A cut piece is drawn by a MeshRenderer, while an uncut object still shows its sprite.
    static bool IsWhole(engine::GameObject* o) {
        return o->GetComponent<engine::SpriteRenderer>()->enabled() &&
               !o->GetComponent<engine::MeshRenderer>();
    }
    static engine::RigidbodyType2D Body(engine::GameObject* o) {
        return o->GetComponent<engine::Rigidbody2D>()->bodyType();
    }
    // Only for cut pieces, since a whole object has no MeshRenderer to read.
    static float Alpha(engine::GameObject* o) {
        return o->GetComponent<engine::MeshRenderer>()->activeMaterial()->color().a;
    }

    GamePlayController* play = nullptr;
    LinecastCutterBehaviour* cutter = nullptr;
};

TEST_F(LinecastCutterTest, SwipeCutsOnlyTheFirstObjectWithARendererAndWins) {
    // Bare has a collider but no renderer and sits inside WinA, so the swipe passes through it as
    // well. The swipe enters WinA at x -1 and WinB at x 1.5, which makes WinA the first.
    Level(R"(, "lstTypesPlay": ["#pieceA"])",
          R"({"name": "Bare", "components": [{"type": "BoxCollider2D", "size": [0.4, 2]}]},)" +
              Target("WinA", "Win", {0, 0}, Piece("pieceA")) + "," + Target("WinB", "Win", {2.5f, 0}));
    auto* winA = One("WinA");
    for (const char* child : {"Glow", "Stem"}) {
        Make(child)->transform()->SetParent(winA->transform(), false);
    }

    Swipe({-3, 0.3f}, {3.5f, 0.3f});

    EXPECT_EQ(play->cutWin, 1);
    EXPECT_TRUE(winA->GetComponent<game::TypePlay>()->isDone);
    EXPECT_TRUE(GamePlayController::isWin);
    EXPECT_TRUE(IsWhole(One("WinB")));
    EXPECT_EQ(Body(One("WinB")), engine::RigidbodyType2D::Kinematic);
    EXPECT_EQ(Named("Bare").size(), 1u);

    auto pieces = Named("WinA");
    ASSERT_EQ(pieces.size(), 2u);
    // The original object lives on as the lower piece, and the new upper one comes after it among
    // the scene's roots.
    EXPECT_EQ(pieces[0], winA);
    engine::GameObject* upper = pieces[1];
    float raised = upper->transform()->localPosition().y - winA->transform()->localPosition().y;
    EXPECT_GE(raised, 0.5f);
    EXPECT_LE(raised, 1.0f);
    for (engine::GameObject* piece : pieces) {
        EXPECT_EQ(Body(piece), engine::RigidbodyType2D::Dynamic);
        // Both pieces have their own Glow and Stem, and the cut leaves Glow off and Stem on in
        // each.
        EXPECT_FALSE(piece->transform()->Find("Glow")->gameObject()->activeSelf());
        EXPECT_TRUE(piece->transform()->Find("Stem")->gameObject()->activeSelf());
    }
    Frames(1);
    // The halves spin in opposite directions, the lower one counterclockwise. Motion is read only
    // after a frame has stepped the physics.
    EXPECT_GT(winA->GetComponent<engine::Rigidbody2D>()->angularVelocity(), 0);
    EXPECT_LT(upper->GetComponent<engine::Rigidbody2D>()->angularVelocity(), 0);
    EXPECT_LT(winA->GetComponent<engine::Rigidbody2D>()->velocity().y, 0);
}

TEST_F(LinecastCutterTest, WrongCostsOneCutOnlyThenCutRepeatsTheWrongCutReaction) {
    // With two cuts allowed, the first wrong one leaves timeCut at 1. The pieces are retagged Cut,
    // so cutting them again costs nothing.
    Level(R"(, "limitTimeCut": 2)", Target("Vase", "Wrong", {0, 0}));
    Swipe({-3, 0.3f}, {3, 0.3f});
    EXPECT_EQ(play->timeCut, 1);
    EXPECT_TRUE(Broken());
    auto pieces = Named("Vase");
    ASSERT_EQ(pieces.size(), 2u);
    for (auto* piece : pieces)
        EXPECT_EQ(piece->tag(), "Cut");

    // Switched off by hand, so it can only be on again if the second cut repeats the reaction.
    One("Broken")->SetActive(false);
    Frames(1);
    Swipe({-3, -0.5f}, {3, -0.5f}); // across the lower piece, still where it was
    EXPECT_EQ(play->timeCut, 1);
    EXPECT_TRUE(Broken());
    // Only the lower piece, y -1 to 0.3, lies across the second swipe, so two pieces become three.
    EXPECT_EQ(Named("Vase").size(), 3u);
    EXPECT_EQ(play->cutWin, 0);
}

TEST_F(LinecastCutterTest, ThirdCorrectCutOfThreeCompletesTheLevel) {
    // Only pieceC is a goal. The cuts on A and B raise cutWin to 1 and 2 without marking their
    // TypePlay done, and the third reaches timeCutToWin and wins.
    Level(R"(, "timeCutToWin": 3, "lstTypesPlay": ["#pieceC"])",
          Target("A", "Win", {-2.2f, 0}, Piece("pieceA")) + "," +
              Target("B", "Win", {0, 0}, Piece("pieceB")) + "," +
              Target("C", "Win", {2.2f, 0}, Piece("pieceC")));
    const struct {
        const char* name;
        float x;
    } cuts[] = {{"A", -2.2f}, {"B", 0}, {"C", 2.2f}};
    for (int i = 0; i < 3; ++i) {
        auto* target = One(cuts[i].name);
        // The targets are 2 wide and 2.2 apart, so a nearly upright swipe meets just one of them.
        Swipe({cuts[i].x - 0.1f, -3}, {cuts[i].x + 0.1f, 3});
        EXPECT_EQ(play->cutWin, i + 1);
        EXPECT_EQ(target->GetComponent<game::TypePlay>()->isDone, i == 2) << cuts[i].name;
        EXPECT_EQ(GamePlayController::isWin, i == 2) << cuts[i].name;
        EXPECT_EQ(Named(cuts[i].name).size(), 2u);
    }
}

TEST_F(LinecastCutterTest, AfterALoseCutAWinIsStillCutButCountsNothing) {
    Level(R"(, "limitTimeCut": 3, "lstTypesPlay": ["#piece"])",
          Target("Bomb", "Lose", {-1.5f, 0}) + "," + Target("Melon", "Win", {1.5f, 0}, Piece("piece")));
    Swipe({-1.6f, -3}, {-1.4f, 3});
    // A Lose cut takes all three remaining cuts at once instead of one, and without the wrong-cut
    // reaction.
    EXPECT_EQ(play->timeCut, 0);
    EXPECT_FALSE(Broken());
    EXPECT_EQ(Named("Bomb").size(), 2u);

    Swipe({1.4f, -3}, {1.6f, 3});
    EXPECT_EQ(Named("Melon").size(), 2u);
    EXPECT_EQ(play->cutWin, 0);
    EXPECT_FALSE(GamePlayController::isWin);
}

TEST_F(LinecastCutterTest, GeometryErrorsAreLoggedAndTheObjectFallsWhole) {
    Level(R"(, "limitTimeCut": 3)",
          Target("Cup", "Wrong", {0, 2},
                 R"(, {"type": "PolygonCollider2D", "paths": [[[-1, -1], [1, -1], [1, 1], [0.5, 1], [0.5, 0],
                                                             [-0.5, 0], [-0.5, 1], [-1, 1]]]})") +
              "," + Target("Blank", "Wrong", {0, -2}));
    // Load gives every SpriteRenderer the test sprite, so it has to be taken away afterwards.
    One("Blank")->GetComponent<engine::SpriteRenderer>()->SetSprite(nullptr);
    const struct {
        const char* name;
        float y;
        const char* error;
    } cases[] = {
        {"Cup", 2.5f,
         "SpriteCutter cannot cut through non-convex shapes! Adjust your colliders shapes to be convex!"},
        {"Blank", -2, "Cannot cut from null sprite!"},
    };
    int cutsLeft = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = One(c.name);
        float y = target->transform()->position().y;
        engine::LogCapture log;
        // The cup stands at y 2, so world y 2.5 is 0.5 in its own space. There the line crosses
        // both walls, four edges in all.
        Swipe({-3, c.y}, {3, c.y});
        EXPECT_TRUE(log.HasError(c.error));
        EXPECT_EQ(play->timeCut, --cutsLeft); // judged before the cut was tried
        EXPECT_EQ(Named(c.name).size(), 1u);
        EXPECT_TRUE(IsWhole(target));
        // A failed cut still frees the body, which was kinematic until then.
        EXPECT_EQ(Body(target), engine::RigidbodyType2D::Dynamic);
        Frames(3); // the game goes on and the object falls
        EXPECT_LT(target->transform()->position().y, y);
    }
}

TEST_F(LinecastCutterTest, ReleasedSwipeCutsUnlessTooShortOrTheLevelIsOver) {
    Level("", Target("Rope", "Win", {0, 0}));
    // Both ends lie inside the rope, so only the swipe's length can keep it from being cut.
    Finger(true, {-0.05f, 0.2f});
    Finger(false, {0.03f, 0.2f}); // 0.08 units
    EXPECT_EQ(Named("Rope").size(), 1u);

    stage->IsOver = true;
    Finger(true, {-2, 0.2f});
    Finger(true, {0, 0.3f});
    Finger(false, {2, 0.2f});
    EXPECT_EQ(Named("Rope").size(), 1u);

    // The same swipe as before now cuts, so the stage being over was all that stopped it.
    stage->IsOver = false;
    Finger(true, {-2, 0.2f});
    Finger(true, {0, 0.3f});
    EXPECT_EQ(Named("Rope").size(), 1u); // nothing while the finger is down
    Finger(false, {2, 0.2f});
    EXPECT_EQ(Named("Rope").size(), 2u);
}

TEST_F(LinecastCutterTest, PiecesFadeOutASecondAfterTheCutAndSwitchOff) {
    Level("", Target("Log", "Untagged", {0, 0}));
    Swipe({-3, 0}, {3, 0.1f});
    auto pieces = Named("Log");
    ASSERT_EQ(pieces.size(), 2u);
    // Counted from the cut, at 60 frames a second: frame 59 is just before the fade, 65 is inside
    // it and 73 is past its end near 70. The pieces are switched off but not destroyed, so the
    // pointers stay usable.
    Frames(59);
    for (auto* p : pieces)
        EXPECT_EQ(Alpha(p), 1.0f);
    Frames(6); // the fade lasts ten frames
    for (auto* p : pieces) {
        EXPECT_GT(Alpha(p), 0.0f);
        EXPECT_LT(Alpha(p), 1.0f);
    }
    Frames(8);
    for (auto* p : pieces)
        EXPECT_FALSE(p->activeSelf());
}

TEST_F(LinecastCutterTest, MarkerFollowsTheFingerAndLeavesAShortTrail) {
    auto objects = Load(R"({"name": "MouseInputRepresentation", "components": [{"type": "LineRenderer"},
        {"type": "MouseInputRepresentationBehaviour"}], "children": [{"name": "Trail", "components": [
        {"type": "LineRenderer"}, {"type": "SwipeTrail", "time": 0.25, "minVertexDistance": 0.05}]}]})");
    auto* marker = objects.at(0);
    auto* behaviour = marker->GetComponent<game::MouseInputRepresentationBehaviour>();
    auto* trail = marker->transform()->GetChild(0)->gameObject()->GetComponent<game::SwipeTrail>();
    Frames(1);
    EXPECT_EQ(marker->GetComponent<engine::LineRenderer>()->sortingLayerName, "Foreground");

    Finger(true, {1, 1});
    EXPECT_TRUE(behaviour->isMoving());
    EXPECT_NEAR(marker->transform()->position().x, 1, 1e-3f);
    // Five frames, x 1.2 to 2.0. The limit of 2.1 leaves room for rounding in the float steps.
    // Each step of 0.2 exceeds the trail's minVertexDistance of 0.05, so each adds a point.
    for (float x = 1.2f; x < 2.1f; x += 0.2f)
        Finger(true, {x, 0});
    EXPECT_NEAR(marker->transform()->position().x, 2, 0.05f);
    EXPECT_NEAR(marker->transform()->position().y, 0, 1e-3f);
    EXPECT_GE(trail->pointCount(), 5);
    EXPECT_EQ(trail->gameObject()->GetComponent<engine::LineRenderer>()->positionCount(),
              trail->pointCount());

    Finger(false, {2.5f, 0});
    EXPECT_FALSE(behaviour->isMoving());
    EXPECT_FALSE(marker->GetComponent<engine::LineRenderer>()->enabled());
    Frames(30); // older than the trail's time
    EXPECT_EQ(trail->pointCount(), 1);
    // The finger jumps from (2.5, 0) to (-2, -2). Had the old point been kept, the count would be
    // 2.
    Finger(true, {-2, -2});
    EXPECT_EQ(trail->pointCount(), 1); // a new press starts afresh, no line from the old spot
}

} // namespace

namespace {

TEST_F(LinecastCutterTest, KeepStableOnlyWastesAWrongCutAndThrowsTheObjectUpWhole) {
    Level(R"(, "limitTimeCut": 2)", Target("Pot", "Wrong", {0, 0}));
    auto* pot = One("Pot");
    // Unlike LinecastCut, this variant uses up a cut and retags the target but makes no pieces.
    cutter->LinecastCut_KeepStable({-3, 0}, {3, 0}, engine::Physics2D::kAllLayers);
    EXPECT_EQ(play->timeCut, 1);
    EXPECT_EQ(pot->tag(), "Cut");
    EXPECT_FALSE(Broken()); // no wrong-cut reaction
    EXPECT_TRUE(IsWhole(pot));
    EXPECT_EQ(Body(pot), engine::RigidbodyType2D::Dynamic);
    Frames(1);
    // Still rising after a frame of gravity, so the body was given an upward push as well as being
    // freed.
    EXPECT_GT(pot->GetComponent<engine::Rigidbody2D>()->velocity().y, 0);
}

} // namespace
