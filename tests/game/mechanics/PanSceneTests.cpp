// Sliding the picture aside: a drag on the bare scene moves the group, a drag on a piece does not.
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

#include "game/mechanics/PanScene.h"
#include "game/stage/GamePlayController.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

// A main camera 10 units high; a picture group that may slide from 0 to -4, revealed at -3; a
// wardrobe (a collider) at (2, 0) inside the group.
class PanSceneTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::Input::Reset();
        game::StageController::IsStart = true;
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        camera->SetTargetSize({1080, 1920});
        picture = Make("Picture");
        auto* wardrobe = Make("Wardrobe", {2, 0});
        wardrobe->transform()->SetParent(picture->transform());
        wardrobe->AddComponent<engine::BoxCollider2D>();
        found = Make("Found");
        found->SetActive(false);
        pan = Make("Pan")->AddComponent<game::PanScene>();
        pan->target = picture;
        pan->minX = -4;
        pan->maxX = 0;
        pan->revealX = -3;
        pan->lstEnable.push_back(found);
        Frames(1);
    }
    void TearDown() override {
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }
    void Finger(bool down, float x, float y = 0) {
        // World units become pixels here: with orthographicSize 5 the 1920 pixels of height span
        // 10 units, so one unit is 192 pixels.
        glm::vec3 screen = camera->WorldToScreenPoint({x, y, 0});
        engine::Input::Inject(0, down, {screen.x, screen.y});
        engine::Input::BeginFrame();
        Frames(1);
    }
    // Presses at `from`, moves in steps to `to`, lets go.
    void Drag(float from, float to, float y = 0) {
        Finger(true, from, y);
        // Four equal steps: a drag from 0 to -3.2 reports -0.8, -1.6, -2.4 and -3.2. The release
        // repeats the last point and adds no movement.
        for (int i = 1; i <= 4; ++i)
            Finger(true, from + (to - from) * i / 4.0f, y);
        Finger(false, to, y);
    }
    float X() const { return picture->transform()->localPosition().x; }

    engine::Camera* camera = nullptr;
    engine::GameObject* picture = nullptr;
    engine::GameObject* found = nullptr;
    game::PanScene* pan = nullptr;
};

TEST_F(PanSceneTest, ADragOnTheBareSceneSlidesThePictureWithinItsLimits) {
    // The drags here run at height 3, away from the wardrobe at y 0, so the press lands on the
    // bare scene.
    Drag(0, -1.5f, 3);
    EXPECT_NEAR(X(), -1.5f, 1e-3f);
    EXPECT_FALSE(pan->isDone);
    // The slide starts from where the last drag left the picture: -1.5 + 2 would be 0.5, which is
    // held at 0.
    Drag(0, 2, 3);
    EXPECT_NEAR(X(), 0, 1e-3f) << "no further than maxX";
    Drag(1, -5, 3);
    EXPECT_NEAR(X(), -4, 1e-3f) << "no further than minX";
}

TEST_F(PanSceneTest, SlidingAsFarAsRevealXCompletesTheGoal) {
    // -3.2 lies between revealX (-3) and minX (-4), so the goal completes without the picture
    // touching its limit.
    Drag(0, -3.2f, 3);
    EXPECT_TRUE(pan->isDone);
    EXPECT_TRUE(found->activeSelf());
}

TEST_F(PanSceneTest, ADragBegunOnAPieceOrOutsideLivePlayLeavesThePictureWhereItIs) {
    // With y left at 0, the press at x 2 falls on the wardrobe's own position.
    Drag(2, -2);
    EXPECT_NEAR(X(), 0, 1e-3f) << "the wardrobe was pressed";
    stage->IsOver = true;
    // In live play this drag would pass revealX; with IsOver set it neither moves the picture nor
    // completes the goal.
    Drag(0, -3.5f, 3);
    EXPECT_NEAR(X(), 0, 1e-3f);
    EXPECT_FALSE(pan->isDone);
}

} // namespace
