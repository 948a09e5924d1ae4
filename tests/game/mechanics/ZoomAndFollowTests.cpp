/*
 * Checks a two-finger zoom and an object that follows another by calling their update methods
 * directly, with both components disabled so that no other update mixes in. For the zoom, touches
 * are injected over two input frames and the target's scale is read. For the follower, fixed steps
 * are run from a known position and the results are compared with worked values.
 */
#include "engine/input/Input.h"

#include "game/mechanics/TransformFollow.h"
#include "game/mechanics/ZoomToScale.h"
#include "tests/game/mechanics/MechanicsFixture.h"

#include <cmath>

using game::Vector3Axis;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class ZoomTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        engine::Input::Reset();
        target = Make("Balloon");
        zoom = Make("Handle")->AddComponent<game::ZoomToScale>();
        zoom->targetObject = target;
        zoom->SetEnabled(false); // the test runs its updates
    }
    void TearDown() override {
        engine::Input::Reset();
        MechanicsFixture::TearDown();
    }
    // Two fingers 100 pixels apart, then each moved by its step, and one update of the zoom.
    void Pinch(glm::vec2 firstStep, glm::vec2 secondStep) {
        // The first input frame sets where the fingers stand and the second moves them, so the
        // update sees a step between two frames and not a fresh touch.
        engine::Input::Inject(0, true, {500, 900});
        engine::Input::Inject(1, true, {600, 900});
        engine::Input::BeginFrame();
        engine::Input::Inject(0, true, glm::vec2(500, 900) + firstStep);
        engine::Input::Inject(1, true, glm::vec2(600, 900) + secondStep);
        engine::Input::BeginFrame();
        zoom->Update();
    }
    engine::GameObject* target = nullptr;
    game::ZoomToScale* zoom = nullptr;
};

TEST_F(ZoomTest, ASpreadGrowsEachComponentWithinTheCaps) {
    struct Case {
        glm::vec3 from;
        float spread;
        glm::vec3 to;
    };
    const float capped = 2.0f / std::sqrt(3.0f); // length 2 spread over three equal components
    // Ten pixels of spread add 0.1 to each component. 50 pixels would give 1.5 each, a length of
    // about 2.6, which is cut back to length 2, about 1.155 each. Shrinking stops at 0.5 per
    // component: 0.6, 0.8 and 1 less 0.5 would be 0.1, 0.3 and 0.5, and all end at 0.5.
    for (const Case& c :
         {Case{{0.6f, 0.6f, 0.6f}, 10, {0.7f, 0.7f, 0.7f}}, Case{{1, 1, 1}, 50, {capped, capped, capped}},
          Case{{1, 1, 1}, -30, {0.7f, 0.7f, 0.7f}}, Case{{0.6f, 0.8f, 1}, -50, {0.5f, 0.5f, 0.5f}}}) {
        target->transform()->SetLocalScale(c.from);
        zoom->isGa = true;
        Pinch({0, 0}, {c.spread, 0});
        ExpectNear(target->transform()->localScale(), c.to);
    }
}

TEST_F(ZoomTest, NothingChangesUnlessArmedAndTheSecondFingerMoves) {
    Pinch({0, 0}, {30, 0});
    ExpectNear(target->transform()->localScale(), {1, 1, 1});
    zoom->OnMouseDown();
    // The press has armed the zoom, but here the first finger moves and the second stands still,
    // so the scale must not change.
    Pinch({-40, 0}, {0, 0});
    ExpectNear(target->transform()->localScale(), {1, 1, 1});
    Pinch({0, 0}, {10, 0});
    ExpectNear(target->transform()->localScale(), {1.1f, 1.1f, 1.1f});
    // Lifting the primary finger disarms.
    engine::Input::Inject(0, false, {500, 900});
    engine::Input::BeginFrame();
    zoom->Update();
    EXPECT_FALSE(zoom->isGa);
}

class FollowTest : public MechanicsFixture {
protected:
    void SetUp() override {
        MechanicsFixture::SetUp();
        target = Make("Boy", {4, 8});
        target->transform()->SetPosition({4, 8, 2});
        follow = Make("Camera")->AddComponent<game::TransformFollow>();
        follow->SetEnabled(false);
        follow->Target = target->transform();
    }
    engine::GameObject* target = nullptr;
    game::TransformFollow* follow = nullptr;
};

TEST_F(FollowTest, EachAxisChoiceClosesItsShareOfTheGap) {
    struct Case {
        Vector3Axis axis;
        glm::vec3 offset;
        glm::vec3 afterOneStep;
        glm::vec3 offsetAfter;
    };
    // The target stands at (4, 8, 2) and the offset is added to it. All lands on the sum at once:
    // (5, 9, -8). XY goes half way, to (2, 4), and leaves z. XZ with offset 2 aims at 6 and 4 and
    // reaches 3 and 2, while its y offset is cleared.
    for (const Case& c : {Case{Vector3Axis::All, {1, 1, -10}, {5, 9, -8}, {1, 1, -10}},
                          Case{Vector3Axis::XY, {0, 0, 0}, {2, 4, 0}, {0, 0, 0}},
                          Case{Vector3Axis::X, {0, 2, 0}, {2, 1, 0}, {0, 2, 0}},
                          Case{Vector3Axis::Y, {0, 0, 0}, {0, 4, 0}, {0, 0, 0}},
                          Case{Vector3Axis::Z, {3, 3, 0}, {0, 0, 1}, {0, 0, 0}},
                          Case{Vector3Axis::XZ, {2, 2, 2}, {3, 0, 2}, {2, 0, 2}},
                          Case{Vector3Axis::YZ, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}}}) {
        // A step can change both the position and the offset, so each case sets them afresh.
        follow->transform()->SetPosition({0, 0, 0});
        follow->FollowAxis = c.axis;
        follow->Offset = c.offset;
        follow->FixedUpdate();
        ExpectNear(follow->transform()->position(), c.afterOneStep);
        ExpectNear(follow->Offset, c.offsetAfter);
    }
}

TEST_F(FollowTest, HalvingTheGapEachFixedStepAndStickinessClamped) {
    follow->FollowAxis = Vector3Axis::XY;
    // Two halvings go from 0 to (2, 4) and then to (3, 6).
    follow->FixedUpdate();
    follow->FixedUpdate();
    ExpectNear(follow->transform()->position(), {3, 6, 0});
    // 4 is more than the whole gap; clamped, the step lands on the target instead of running past
    // it.
    follow->Stickiness = 4;
    follow->FixedUpdate();
    ExpectNear(follow->transform()->position(), {4, 8, 0});
    // Without a target a step must leave the follower where it is.
    follow->Target = nullptr;
    follow->transform()->SetPosition({0, 0, 0});
    follow->FixedUpdate();
    ExpectNear(follow->transform()->position(), {0, 0, 0});
}

} // namespace
