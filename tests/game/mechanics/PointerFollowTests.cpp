/*
 * Tests components that place an object under the finger. A world point is projected through the
 * camera and injected as a finger position, so a component that maps it back correctly ends up at
 * a known place. The components are disabled and Update is called by hand, so each check follows
 * exactly one step.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include "game/mechanics/MoveFollow.h"
#include "game/mechanics/MoveOnMouse.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

class PointerFollowTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::Input::Reset();
        auto* o = engine::GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<engine::Camera>();
        camera->SetTargetSize({1080, 1920});
    }
    void TearDown() override {
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }
    void FingerOver(glm::vec3 world) {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        engine::Input::Inject(0, true, {screen.x, screen.y});
        engine::Input::BeginFrame();
    }
    // A perspective camera above and behind the origin, looking 45 degrees down.
    void LookDown() {
        camera->orthographic = false;
        camera->transform()->SetPosition({0, 10, -10});
        camera->transform()->SetEulerAngles({45, 0, 0});
    }
    engine::Camera* camera = nullptr;
};

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 2e-2f);
    EXPECT_NEAR(a.y, b.y, 2e-2f);
    EXPECT_NEAR(a.z, b.z, 2e-2f);
}

TEST(MoveFollow, SwingsZeroToTenAndBack) {
    // The swing repeats every 20: 15 is 5 on the way back, and 27 is 7 into the next round.
    for (auto [t, angle] :
         {std::pair{0.0f, 0.0f}, {5.0f, 5.0f}, {10.0f, 10.0f}, {15.0f, 5.0f}, {20.0f, 0.0f}, {27.0f, 7.0f}}) {
        EXPECT_NEAR(game::MoveFollow::PingPongAngle(t), angle, 1e-4f) << t;
    }
}

TEST_F(PointerFollowTest, MoveFollowSitsUnderTheFingerAtTheNearPlane) {
    camera->transform()->SetPosition({0, 0, -10});
    auto* follow = Make("Hand")->AddComponent<game::MoveFollow>();
    follow->SetEnabled(false);
    FingerOver({1.5f, -2, 0});
    Frames(3); // 0.05 s: 5 of the 10 degrees
    follow->Update();
    // The z of -9.7 is 0.3 in front of the camera at -10; x and y come back unchanged because the
    // view is orthographic.
    ExpectNear(follow->transform()->position(), {1.5f, -2, -9.7f});
    EXPECT_NEAR(follow->transform()->eulerAngles().z, 5.0f, 1e-2f);
}

TEST_F(PointerFollowTest, MoveOnMouseGoesToTheFingersPointOnItsGroundPlane) {
    LookDown();
    auto* move = Make("Ball")->AddComponent<game::MoveOnMouse>();
    move->SetEnabled(false);
    move->Start();
    FingerOver({2, 0, 3});
    move->Update();
    ExpectNear(move->transform()->position(), {2, 0, 3});
    // Half the way is covered in one Update: from (2, 0, 3) towards (0, 0, 1) gives (1, 0, 2).
    move->moveEase = 0.5f;
    FingerOver({0, 0, 1});
    move->Update();
    ExpectNear(move->transform()->position(), {1, 0, 2});
    // With IsAuto off the finger is ignored; otherwise the ball would move on to (2.5, 0, 3).
    move->IsAuto = false;
    FingerOver({4, 0, 4});
    move->Update();
    ExpectNear(move->transform()->position(), {1, 0, 2});
}

TEST_F(PointerFollowTest, MoveOnMouseStaysWhenTheRayRunsAlongThePlane) {
    // Rays along z run parallel to the ground plane and never meet it, so there is no point to go
    // to: distance stays 0 and the ball keeps its place.
    camera->transform()->SetPosition({0, 0, -10}); // orthographic, looking along z
    auto* move = Make("Ball", {1, 1})->AddComponent<game::MoveOnMouse>();
    move->SetEnabled(false);
    move->Start();
    FingerOver({3, 2, 0});
    move->Update();
    EXPECT_EQ(move->distance, 0.0f);
    ExpectNear(move->transform()->position(), {1, 1, 0});
}

} // namespace
