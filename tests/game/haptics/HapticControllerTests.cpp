/*
 * Checks how haptic requests travel from HapticController to a backend service and into its
 * request log. The controller's backend, its log, the clock and the on/off flag are static, so
 * they outlive a single test and the fixture resets them around each one. Each test triggers
 * haptics directly, through a scene event or by adding the component, then compares what the
 * recording backend received with what the log kept.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/HapticService.h"
#include "engine/services/RumbleHapticService.h"

#include "game/app/ResetRun.h"
#include "game/core/GlobalController.h"
#include "game/haptics/HapticComponents.h"
#include "game/haptics/HapticController.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

using engine::HapticFeedback;

class RecordingBackend final : public engine::HapticService {
public:
    void Play(HapticFeedback feedback) override { played.push_back(feedback); }
    std::vector<HapticFeedback> played;
};

class Haptics : public ::testing::Test {
protected:
    void SetUp() override {
        ResetRun();
        engine::Time::Reset();
        HapticController::ClearRequests();
        // Installed before a test adds a HapticController component, since the component brings
        // its own backend when none is set.
        HapticController::SetBackend(&backend_);
    }
    void TearDown() override {
        // The controller holds a plain pointer to backend_, which dies with the fixture, so it is
        // cleared while the object still exists.
        HapticController::SetBackend(nullptr);
        HapticController::ClearRequests();
    }
    RecordingBackend backend_;
};

TEST_F(Haptics, EachKindReachesTheServiceOnceAsItsFeedbackAndIsLoggedWithItsTime) {
    // Indexed by the numeric value of HapticType, so the order here must follow that enum: value 0
    // gives Warning, 8 gives Selection.
    const HapticFeedback expected[] = {
        HapticFeedback::Warning, HapticFeedback::Failure, HapticFeedback::Success,
        HapticFeedback::Light,   HapticFeedback::Medium,  HapticFeedback::Heavy,
        HapticFeedback::Default, HapticFeedback::Vibrate, HapticFeedback::Selection};
    for (int i = 0; i <= 8; ++i) {
        engine::Time::Advance(0.5f);
        HapticController::TriggerHaptic(static_cast<HapticType>(i));
    }
    ASSERT_EQ(backend_.played.size(), 9u);
    ASSERT_EQ(HapticController::Requests().size(), 9u);
    for (int i = 0; i <= 8; ++i) {
        const auto type = static_cast<HapticType>(i);
        EXPECT_EQ(backend_.played[static_cast<size_t>(i)], expected[i]) << i;
        // The clock moves before each trigger, so request 0 is stamped 0.5 and request 8 is
        // stamped 4.5. Multiples of one half are exact in floating point, which lets the times be
        // compared for equality.
        EXPECT_EQ(HapticController::Requests()[static_cast<size_t>(i)],
                  (HapticRequest{type, 0.5f * (i + 1)}));
    }
}

TEST_F(Haptics, NothingHappensWhileHapticsAreOff) {
    GlobalController::IsHapticOn = false;
    HapticController::TriggerHaptic(HapticType::Failure);
    EXPECT_TRUE(backend_.played.empty());
    EXPECT_TRUE(HapticController::Requests().empty());
    GlobalController::IsHapticOn = true;
    HapticController::TriggerHaptic(HapticType::Failure);
    EXPECT_EQ(backend_.played, (std::vector<HapticFeedback>{HapticFeedback::Failure}));
}

TEST_F(Haptics, AValueOutsideTheKindsDoesNothing) {
    // The kinds run from 0 to 8, so 9 and -1 are the nearest values outside on either side.
    HapticController::TriggerHaptic(static_cast<HapticType>(9));
    HapticController::TriggerHaptic(static_cast<HapticType>(-1));
    EXPECT_TRUE(backend_.played.empty());
    EXPECT_TRUE(HapticController::Requests().empty());
}

TEST_F(Haptics, TheLogKeepsTheLatestRequests) {
    // The first 44 requests are Light and exactly 44 must drop out, so the oldest one kept is
    // request 44, the first Heavy. Dropping one fewer would leave a Light at the front. The
    // backend still plays all of them.
    const size_t total = HapticController::kLogCapacity + 44;
    for (size_t i = 0; i < total; ++i) {
        engine::Time::Advance(1.0f / 60);
        HapticController::TriggerHaptic(i < 44 ? HapticType::Light : HapticType::Heavy);
    }
    EXPECT_EQ(HapticController::Requests().size(), HapticController::kLogCapacity);
    EXPECT_EQ(HapticController::Requests().front().type, HapticType::Heavy);
    EXPECT_EQ(backend_.played.size(), total);
}

TEST_F(Haptics, SceneEventsTriggerItByNumber) {
    RegisterHapticComponents();
    engine::World world;
    auto* controller = engine::GameObject::Create("Root")->AddComponent<HapticController>();
    engine::Event tapped;
    // The event finds the method by component and method name and passes a plain integer; 4 is
    // Medium.
    tapped.AddCall({engine::RefBase(controller->gameObject()), "HapticController", "TriggerHaptic",
                    engine::EventArg{4}});
    tapped.Invoke();
    EXPECT_EQ(backend_.played, (std::vector<HapticFeedback>{HapticFeedback::Medium}));
    world.Clear();
}

TEST_F(Haptics, TheComponentInstallsTheRumbleOnlyWhenNoBackendIsSet) {
    engine::World world;
    engine::GameObject::Create("Root")->AddComponent<HapticController>();
    EXPECT_EQ(HapticController::Backend(), &backend_);
    world.Clear();

    // With the slot empty, the next component has to supply a backend itself.
    HapticController::SetBackend(nullptr);
    auto* root = engine::GameObject::Create("Root");
    root->AddComponent<HapticController>();
    EXPECT_NE(dynamic_cast<engine::RumbleHapticService*>(HapticController::Backend()), nullptr);
    engine::Object::Destroy(root);
    // The null check waits until the destroyed object is processed, as the rumble backend goes
    // away with the component that installed it.
    world.ProcessDestroyed();
    EXPECT_EQ(HapticController::Backend(), nullptr);
}

} // namespace
} // namespace game::test
