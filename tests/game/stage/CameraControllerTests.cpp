/*
 * Checks how the stage's camera controller fits two orthographic cameras to the screen, plays its
 * end move, follows a target, turns, and reports a rig without an animator. Load builds a small
 * rig from JSON and runs one frame, in which the fitting happens, so the screen size and design
 * resolution have to be set before it. The tests then advance frames and read the cameras back.
 * Both settings are static and shared by the whole process, so the fixture puts them back after
 * each test.
 */
#include "engine/app/Screen.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"

#include "game/stage/CameraController.h"
#include "game/stage/StageComponents.h"
#include "game/stage/TransformFollowBase.h"
#include "tests/game/GameFixture.h"

#include <string>

using game::CameraController;

namespace {

// Adds nothing to the base: it gives the rig's JSON a type to name and keeps the Target and Offset
// the controller writes, for the test to read.
struct FakeFollow : game::TransformFollowBase {};

// The game scene's camera rig: the controller on the rig, the game and interface cameras under it.
std::string RigJson(const std::string& controllerFields) {
    // The extra fields land directly after the followScript value, inside the controller's object,
    // so a non-empty string has to begin with a comma.
    return R"({"objects": [{"id": "rig", "name": "CameraRig", "components": [
        {"type": "CameraController", "GameCamera": "#game", "UICamera": "#ui", "followScript": "#rig")" +
           controllerFields + R"(}, {"type": "FakeFollow"}],
      "children": [
        {"id": "game", "name": "GameCamera", "components": [{"type": "Camera", "orthographicSize": 10}]},
        {"id": "ui", "name": "UICamera", "components": [{"type": "Camera", "orthographicSize": 5}]}
      ]}]})";
}

class CameraControllerTest : public GameFixture {
protected:
    // The component types are registered here because Load refers to them by name in its JSON and
    // accepts no loading problem.
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterRenderComponents();
        game::RegisterStageComponents();
        engine::ComponentRegistry::Register<FakeFollow>("FakeFollow");
        game::GlobalController::FixedStageResolution = {1080, 1920};
    }
    // The next test must not inherit a 1536x2048 screen or a 1080x2400 design from this one.
    void TearDown() override {
        GameFixture::TearDown();
        engine::Screen::SetSize(1080, 1920);
        game::GlobalController::FixedStageResolution = {1080, 1920};
    }
    // Loads the rig for a screen of the given size and runs the first frame (the fitting).
    void Load(int width, int height, const std::string& controllerFields = "") {
        engine::Screen::SetSize(width, height);
        auto result = engine::SceneLoader::LoadText(RigJson(controllerFields), "rig.json");
        // A failed ASSERT leaves only Load, not the test that called it, so the test would run on
        // with cam unset.
        ASSERT_EQ(result.problems, 0);
        rig = world.ActiveScene().AddRoot(std::move(result.roots.at(0)));
        cam = rig->GetComponent<CameraController>();
        Frames(1);
    }
    engine::Camera* GameCamera() const { return cam->GameCamera; }
    engine::Camera* UICamera() const { return cam->UICamera; }

    engine::GameObject* rig = nullptr;
    CameraController* cam = nullptr;
};

// The edge follows from the visible half width, size times aspect. At 1536x2048 that is 8 * 0.75 =
// 6, so the design's 5.625 lies at 0.5 + 5.625 / 12 = 0.96875.
struct ScreenCase {
    int width, height;
    float size, fieldOfView;
    float designEdge; // viewport x of the design's right edge (1: exactly at the screen's edge)
};

// Half the design width in world units for the stored size 10: 10 * 1080 / 1920.
constexpr float kDesignHalfWidth = 5.625f;

TEST_F(CameraControllerTest, FitsTheDesignWidthToTheScreen) {
    // The size scales by design aspect over screen aspect: 10 * 0.5625 / 0.45 = 12.5 at 1080x2400,
    // and 10 * 0.5625 / 0.75 = 7.5 at 1536x2048.
    const ScreenCase cases[] = {
        {1080, 1920, 10.0f, 40.0f, 1.0f},    // the design shape: unchanged
        {1080, 2400, 12.5f, 40.0f, 1.0f},    // narrower: larger so the design width stays visible
        {1536, 2048, 8.0f, 35.0f, 0.96875f}, // wider: 7.5 raised to the minimum, a margin each side
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Load(c.width, c.height);
        EXPECT_FLOAT_EQ(GameCamera()->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(UICamera()->orthographicSize, c.size);
        EXPECT_FLOAT_EQ(cam->startOrthographicSize, c.size);
        EXPECT_FLOAT_EQ(GameCamera()->fieldOfView, c.fieldOfView);
        EXPECT_NEAR(GameCamera()->WorldToViewportPoint({kDesignHalfWidth, 0, 10}).x, c.designEdge, 1e-5f);
        // Takes this rig away before the next case adds its own to the same world.
        world.Clear();
    }
}

// A window resized mid-level is fitted again from the scene's size, as a fresh load would fit it.
TEST_F(CameraControllerTest, AResizeFitsTheCameraAgain) {
    // Starts where the minimum has raised the size to 8. Fitting again from 8 instead of the
    // stored 10 would give 8 * 0.5625 / 0.45 = 10 for the first resize, not 12.5.
    Load(1536, 2048);
    const int sizes[][2] = {{1080, 2400}, {1080, 1920}, {1536, 2048}};
    const float expected[] = {12.5f, 10.0f, 8.0f};
    for (int i = 0; i < 3; ++i) {
        engine::Screen::SetSize(sizes[i][0], sizes[i][1]);
        Frames(1);
        EXPECT_FLOAT_EQ(GameCamera()->orthographicSize, expected[i]) << sizes[i][0] << "x" << sizes[i][1];
    }
}

TEST_F(CameraControllerTest, FitUsesTheDesignResolutionAndMinimum) {
    // The arguments are the stored size, the design aspect, the screen aspect and the minimum
    // size.
    EXPECT_FLOAT_EQ(CameraController::FitOrthographicSize(10, 0.5625f, 0.75f, 6), 7.5f);
    EXPECT_FLOAT_EQ(CameraController::FitOrthographicSize(10, 0.5625f, 0.75f, 8), 8.0f);
    game::GlobalController::FixedStageResolution = {1080, 2400};
    Load(1080, 1920);
    EXPECT_FLOAT_EQ(GameCamera()->orthographicSize, 8.0f); // 10 * 0.45 / 0.5625 raised to 8
}

// A 0x0 screen has no aspect to divide by, so the controller logs an error and leaves the size
// alone.
TEST_F(CameraControllerTest, EmptyScreenKeepsTheStoredSize) {
    engine::LogCapture log;
    Load(0, 0);
    EXPECT_FLOAT_EQ(GameCamera()->orthographicSize, 10.0f);
    EXPECT_FLOAT_EQ(cam->startOrthographicSize, 10.0f);
    EXPECT_TRUE(log.HasError("cannot fit the camera"));
}

TEST_F(CameraControllerTest, EndCamMovesAndZoomsThenCompletes) {
    Load(1080, 1920, R"(, "camEndY": 2, "camEndSize": 6)");
    int completed = 0;
    cam->EndCam([&completed] { ++completed; });
    // Half of the 30-frame move: y is halfway from 0 to 2 and the size halfway from 10 to 6, with
    // the callback still pending.
    Frames(15);
    EXPECT_NEAR(rig->transform()->localPosition().y, 1.0f, 1e-3f);
    EXPECT_NEAR(GameCamera()->orthographicSize, 8.0f, 1e-3f);
    EXPECT_EQ(completed, 0);
    Frames(15);
    EXPECT_FLOAT_EQ(rig->transform()->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(GameCamera()->orthographicSize, 6.0f);
    EXPECT_EQ(completed, 1);
    // Frames past the end show that the callback does not fire again.
    Frames(30);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(cam->startOrthographicSize, 10.0f); // what the game screen's reset restores
}

// A zero end size cancels the whole move, the shift to camEndY included, and the callback is not
// called, so nothing may wait on it.
TEST_F(CameraControllerTest, EndCamWithoutEndSizeDoesNothing) {
    Load(1080, 1920, R"(, "camEndY": 2, "camEndSize": 0)");
    bool completed = false;
    cam->EndCam([&completed] { completed = true; });
    cam->EndCam(nullptr);
    Frames(60);
    EXPECT_FLOAT_EQ(rig->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(GameCamera()->orthographicSize, 10.0f);
    EXPECT_FALSE(completed);
}

TEST_F(CameraControllerTest, FollowAndAngle) {
    Load(1080, 1920);
    auto* target = engine::GameObject::Create("Target");
    auto* follow = rig->GetComponent<FakeFollow>();
    cam->FollowTarget(target);
    cam->SetFollowOffset({0, 1, -10});
    EXPECT_EQ(follow->Target.get(), target->transform());
    EXPECT_EQ(follow->Offset, glm::vec3(0, 1, -10));
    cam->FollowTarget(nullptr);
    EXPECT_FALSE(follow->Target);

    // The turn is spread over frames, so the angle is read only after 30 of them.
    cam->ChangeCameraAngle({0, 30, 0});
    Frames(30);
    EXPECT_NEAR(rig->transform()->localEulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(CameraControllerTest, ShakeWithoutAnimatorIsReported) {
    Load(1080, 1920);
    engine::LogCapture log;
    cam->Shake();
    EXPECT_TRUE(log.HasError("field 'anim' is not set"));
}

} // namespace
