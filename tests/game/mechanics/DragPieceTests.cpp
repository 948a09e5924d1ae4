// Dragging pieces: completed by a trigger contact with an object of the right tag or name.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

#include "game/mechanics/TypePlay.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <string>

using namespace game;

namespace {

// A jar that takes the key (by tag) or the coin (by name), a second piece that stays undone, a
// mouse that matches nothing, and a "Gold" object tagged "Key" that matches both tests.
std::string LevelJson(bool setAllFinish) {
    // The word goes unquoted into the raw string, so the loader reads a JSON boolean and not a
    // string.
    std::string all = setAllFinish ? "true" : "false";
    return R"({"objects": [{"name": "Level", "components": [
        {"type": "GamePlayController", "lstTypesPlay": ["#jar", "#bell"]}], "children": [
      {"id": "jar", "name": "Jar", "transform": {"position": [0, 0, 0]}, "components": [
        {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
        {"type": "TypePlay", "typesPlay": "Dragging", "nameTagCollision": "Key", "nameCollision": "Coin",
         "setAllFinish": )" +
           all + R"(, "lstEnable": ["#full"]}]},
      {"id": "full", "name": "Full", "active": false},
      {"id": "bell", "name": "Bell", "transform": {"position": [5, 0, 0]}, "components": [
        {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "TypePlay", "typesPlay": "Tap", "timeTapLimit": 9}]},
      {"name": "Brass", "tag": "Key", "transform": {"position": [-3, 0, 0]}, "components": [
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
      {"name": "Coin", "transform": {"position": [-3, 2, 0]}, "components": [
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]},
      {"name": "Mouse", "transform": {"position": [-3, -2, 0]}, "components": [
        {"type": "BoxCollider2D", "size": [0.5, 0.5]}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}
    ]}]})";
}

class DragPiece : public MechanicsFixture {
protected:
    // The JSON names its components by string, so the types must be registered before Load parses
    // it. IsStart is raised because contacts before the start of play count for nothing.
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        RegisterStageComponents();
        engine::ComponentRegistry::Register<TypePlay>("TypePlay");
        StageController::IsStart = true;
    }
    void Load(bool setAllFinish = false) {
        // Zero problems means that the whole level was understood. The root is then moved out of
        // the result into the active scene, which owns it from there on; `level` only points at
        // it.
        auto result = engine::SceneLoader::LoadText(LevelJson(setAllFinish), "drag.json");
        ASSERT_EQ(result.problems, 0);
        level = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
        Frames(1);
    }
    // Looks up the object's name, such as "Jar", and not the JSON id "jar". The name must exist
    // under Level, as the result is used at once.
    engine::GameObject* Child(const char* name) const { return level->transform()->Find(name)->gameObject(); }
    TypePlay* Piece(const char* name) const { return Child(name)->GetComponent<TypePlay>(); }
    // Moves an object onto the jar and lets the physics report the contact.
    void Drop(const char* name) {
        // The jar's box covers -0.5 to 0.5 on both axes, and the movers wait at x = -3, clear of
        // it. Placing one at the origin makes the boxes overlap in a single jump.
        Child(name)->transform()->SetPosition({0, 0, 0});
        Frames(3);
    }
    // A fresh world for the next case: the level and the stage go with the old one.
    void Reset() {
        // Clearing takes away the stage that both `stage` and Instance point to, so both get a new
        // one. IsStart and isWin are static and outlive the world, so they are put back by hand.
        world.Clear();
        stage = engine::GameObject::Create("Stage")->AddComponent<StageController>();
        stage->SetEnabled(false);
        StageController::Instance = stage;
        StageController::IsStart = true;
        GamePlayController::isWin = false;
    }
    engine::GameObject* level = nullptr;
};

TEST_F(DragPiece, TheRightTagOrTheRightNameCompletesThePieceAndTakesTheObject) {
    // Brass has the tag "Key" but not the name, and Coin has the name but not the tag, so each
    // pass tests one way of matching alone. The level is rebuilt in between because the first pass
    // leaves the jar done and Full active.
    for (const char* mover : {"Brass", "Coin"}) {
        Load();
        Drop(mover);
        EXPECT_TRUE(Piece("Jar")->isDone) << mover;
        EXPECT_FALSE(Child(mover)->activeSelf()) << mover;
        EXPECT_TRUE(Child("Full")->activeSelf()) << mover;
        EXPECT_FALSE(GamePlayController::isWin) << "the bell is still undone";
        Reset();
    }
}

TEST_F(DragPiece, AnUnmatchedObjectChangesNothingUnlessSetAllFinishMarksEveryPiece) {
    Load();
    Drop("Mouse");
    EXPECT_FALSE(Piece("Jar")->isDone);
    EXPECT_TRUE(Child("Mouse")->activeSelf());
    Reset();

    Load(true);
    Drop("Mouse");
    EXPECT_TRUE(Piece("Jar")->isDone);
    // The bell is marked as well, although it is a Tap piece and nothing touched it.
    EXPECT_TRUE(Piece("Bell")->isDone);
    EXPECT_TRUE(Child("Mouse")->activeSelf()) << "setAllFinish takes nothing away";
    EXPECT_FALSE(Child("Full")->activeSelf()) << "and runs no completion step";
    EXPECT_FALSE(GamePlayController::isWin) << "nor checks for a win";
}

TEST_F(DragPiece, ContactsOutsideLivePlayCountNothingEvenWhenTheyMatch) {
    // Each row breaks a single condition: play not started, level over, or already won. Coin would
    // complete the jar if that condition held.
    struct Case {
        bool started, over, won;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        Load();
        // Set after Load, so the level comes up under the same live state as in the other tests
        // and only the contact meets the changed flags.
        StageController::IsStart = c.started;
        stage->IsOver = c.over;
        GamePlayController::isWin = c.won;
        Drop("Coin");
        EXPECT_FALSE(Piece("Jar")->isDone);
        EXPECT_TRUE(Child("Coin")->activeSelf());
        Reset();
    }
}

} // namespace
