// A gap that takes only what is small enough: the cat fits through the flap once it is shrunk.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"

#include "game/mechanics/DragObject.h"
#include "game/mechanics/FitGap.h"
#include "game/stage/GamePlayController.h"
#include "game/stage/StageComponents.h"
#include "tests/game/mechanics/MechanicsFixture.h"

using namespace game;

namespace {

// A cat flap that lets in the cat at a scale of 0.6 or less, and a dog of the same size.
constexpr const char* kLevel = R"({"objects": [{"name": "Level", "components": [
    {"type": "GamePlayController", "lstTypesPlay": ["#flap"]}], "children": [
  {"id": "flap", "name": "Flap", "components": [
    {"type": "BoxCollider2D", "size": [1, 1], "isTrigger": true},
    {"type": "FitGap", "nameCollision": "Cat", "maxScale": 0.6, "lstEnable": ["#inside"], "lstDisable": ["#outside"]}]},
  {"id": "inside", "name": "Inside", "active": false},
  {"id": "outside", "name": "Outside"},
  {"name": "Cat", "transform": {"position": [-4, 0, 0]}, "components": [
    {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}, {"type": "Rigidbody2D", "bodyType": "Kinematic"},
    {"type": "DragObject"}]},
  {"name": "Dog", "transform": {"position": [-4, 3, 0]}, "components": [
    {"type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true}, {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}
]}]})";

class FitGapTest : public MechanicsFixture {
protected:
    // Component types are registered before the load because the JSON refers to them by name. The
    // ASSERT guards the tests too: GoogleTest skips the test body after a fatal failure in SetUp,
    // so no test runs with a null `level`.
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterPhysicsComponents();
        RegisterStageComponents();
        engine::ComponentRegistry::Register<FitGap>("FitGap");
        engine::ComponentRegistry::Register<DragObject>("DragObject");
        StageController::IsStart = true;
        auto result = engine::SceneLoader::LoadText(kLevel, "fit.json");
        ASSERT_EQ(result.problems, 0);
        level = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
        Frames(1);
    }
    // Takes the object's name, such as "Flap", and not the id "flap"; it must exist under Level.
    engine::GameObject* Child(const char* name) const { return level->transform()->Find(name)->gameObject(); }
    FitGap* Flap() const { return Child("Flap")->GetComponent<FitGap>(); }
    // Carries an object at `scale` into the flap and lets the physics report the contact.
    void Push(const char* name, float scale) {
        engine::GameObject* o = Child(name);
        // The scale is set before the move, so the flap meets the object at its final size.
        o->transform()->SetLocalScale({scale, scale, 1});
        // Stands in for a finger holding the object. Dog has no DragObject and is simply moved.
        if (auto* drag = o->GetComponent<DragObject>())
            drag->isDragging = true;
        o->transform()->SetPosition({0, 0, 0});
        Frames(3);
    }
    engine::GameObject* level = nullptr;
};

TEST_F(FitGapTest, AnObjectSmallEnoughIsTakenAndWins) {
    // A scale of 0.5 is within the 0.6 limit on both axes. The flap is the only piece the
    // controller lists, so completing it wins the level.
    Push("Cat", 0.5f);
    EXPECT_TRUE(Flap()->isDone);
    EXPECT_FALSE(Child("Cat")->activeSelf());
    EXPECT_TRUE(Child("Inside")->activeSelf());
    EXPECT_FALSE(Child("Outside")->activeSelf());
    EXPECT_TRUE(GamePlayController::isWin);
}

TEST_F(FitGapTest, AnObjectTooBigOnEitherAxisBumpsAndIsLetGo) {
    // Each scale exceeds 0.6 on at least one axis. The last two exceed it on one only: a check of
    // x alone would let 0.5 x 0.8 through, and a check of y alone 0.8 x 0.5.
    for (glm::vec3 scale : {glm::vec3(1, 1, 1), glm::vec3(0.5f, 0.8f, 1), glm::vec3(0.8f, 0.5f, 1)}) {
        engine::GameObject* cat = Child("Cat");
        // Moves the cat out of the flap and gives physics two frames to end the old contact, so
        // that the next arrival is reported as a new one. The level itself is reused, since a
        // refused cat changes nothing in it.
        cat->transform()->SetPosition({-4, 0, 0});
        Frames(2);
        cat->transform()->SetLocalScale(scale);
        // Set again on each pass, because the previous bump cleared it; otherwise the check that
        // the finger lets go would prove nothing.
        cat->GetComponent<DragObject>()->isDragging = true;
        cat->transform()->SetPosition({0, 0, 0});
        Frames(3);
        EXPECT_FALSE(Flap()->isDone) << scale.x << " x " << scale.y;
        EXPECT_TRUE(cat->activeSelf());
        EXPECT_FALSE(cat->GetComponent<DragObject>()->isDragging) << "the finger lets go of it";
        EXPECT_FALSE(Child("Inside")->activeSelf());
    }
    EXPECT_FALSE(GamePlayController::isWin);
}

TEST_F(FitGapTest, OtherObjectsAndContactsOutsideLivePlayChangeNothing) {
    // At 0.3 the dog is small enough, so only its name keeps it out.
    Push("Dog", 0.3f);
    EXPECT_FALSE(Flap()->isDone);
    EXPECT_TRUE(Child("Dog")->activeSelf());

    stage->IsOver = true;
    // The first test wins with this same push, so IsOver is what stops it here.
    Push("Cat", 0.5f);
    EXPECT_FALSE(Flap()->isDone);
    EXPECT_TRUE(Child("Cat")->activeSelf());
}

} // namespace
