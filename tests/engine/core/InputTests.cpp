/*
 * Checks how injected finger events become the touch phases and mouse state of a frame. Presses,
 * moves and releases are injected between frames, and BeginFrame turns them into what the getters
 * report until the next one. The second half captures the pointer: the scene's getters then show
 * no finger while the raw ones go on reporting, and the tests follow fingers that are down when
 * the capture begins or ends. Input is static, so the fixture resets it around each test.
 */
#include "engine/input/Input.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class Pointer : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(Pointer, PressHoldReleaseGivesDownHeldUpOnePhaseAFrame) {
    Input::Inject(0, true, {10, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::Inject(0, true, {15, 20});
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The move from x = 10 to x = 15 since the last frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
    // No event came in, so the held finger turns Stationary instead of repeating Moved.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::Inject(0, false, {15, 20});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A lifted finger stays listed for the frame in which it ends and is gone in the next.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(Pointer, ATapWithinOneFrameStillBeginsAndEnds) {
    Input::Inject(0, true, {1, 1});
    // Both events wait for the same BeginFrame. The release is kept back a frame, because a press
    // and release merged into one would hide the tap.
    Input::Inject(0, false, {1, 1});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(Pointer, TwoFingersGivePinchDeltasAndMultiTouchOffShowsOnlyThePrimary) {
    Input::Inject(0, true, {400, 960});
    Input::Inject(1, true, {680, 960});
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 2);
    Input::Inject(0, true, {350, 960});
    Input::Inject(1, true, {730, 960});
    Input::BeginFrame();
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // Subtracting the delta gives the previous positions, x = 400 and 680, which are 280 apart;
    // the current ones, 350 and 730, are 380 apart.
    float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    float after = glm::length(a.position - b.position);
    EXPECT_FLOAT_EQ(before, 280);
    EXPECT_FLOAT_EQ(after, 380);
    // Takes effect without a new frame: both fingers are still down, but only the primary is
    // shown.
    Input::setMultiTouchEnabled(false);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(350, 960));
}

// Mouse button 0 follows finger 3 here, so the primary is not bound to finger id 0. Finger 4 is
// still down when finger 3 lifts, and the button goes up all the same.
TEST_F(Pointer, PrimaryStaysWithTheFirstFingerUntilItLifts) {
    Input::Inject(3, true, {1, 1});
    Input::BeginFrame();
    Input::Inject(4, true, {9, 9});
    Input::BeginFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(1, 1));
    Input::Inject(3, false, {1, 1});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// A full-screen ad takes the pointer from the scene; the event system still reads every finger.
class CapturedPointer : public Pointer {};

TEST_F(CapturedPointer, TheSceneSeesNoPointerWhileTheRawViewSeesEveryFinger) {
    Input::SetPointerCaptured(true);
    EXPECT_FALSE(Input::pointerCaptured()) << "the capture waits for the next frame";
    Input::Inject(0, true, {100, 200});
    Input::Inject(1, true, {300, 400});
    Input::InjectScroll(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::pointerCaptured());
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    // With no touch visible, index 0 yields a default Touch.
    EXPECT_EQ(Input::GetTouch(0).fingerId, Touch{}.fingerId);
    EXPECT_EQ(Input::mouseScrollDelta(), 0);
    ASSERT_EQ(Input::rawTouchCount(), 2);
    EXPECT_EQ(Input::GetRawTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::rawMousePosition(), glm::vec2(100, 200));

    Input::Inject(0, true, {150, 250});
    Input::BeginFrame();
    EXPECT_EQ(Input::GetRawTouch(0).phase, TouchPhase::Moved);
    // Zero is the position left by the reset, as the scene saw neither the press nor the move.
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0)) << "the scene's pointer stays where it was";
    Input::Inject(0, false, {150, 250});
    Input::BeginFrame();
    // The scene saw no press, so it must not get a release either; the raw view still gets its
    // Ended.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetRawTouch(0).phase, TouchPhase::Ended);
}

TEST_F(CapturedPointer, APressTheSceneHeldEndsForItWhenTheCaptureBegins) {
    Input::Inject(0, true, {10, 10});
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    Input::SetPointerCaptured(true);
    // The finger moves in the very frame the capture begins and stays down.
    Input::Inject(0, true, {20, 10});
    Input::BeginFrame();
    // The scene gets a release though the finger has not lifted, so whatever it was holding can
    // end. The phase is Canceled, not Ended, which tells this from a real lift.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "ended once";
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(CapturedPointer, AFingerPressedDuringTheCaptureStaysHiddenUntilItLifts) {
    Input::SetPointerCaptured(true);
    Input::Inject(0, true, {10, 10});
    Input::BeginFrame();
    Input::SetPointerCaptured(false); // the ad closes under the finger
    Input::BeginFrame();
    EXPECT_FALSE(Input::pointerCaptured());
    // The finger is still on the screen, but showing it now would give the scene a hold without a
    // press before it.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::Inject(0, false, {10, 10});
    Input::BeginFrame();
    // The lift is hidden as well, and with it the finger's hiding ends.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::Inject(0, true, {30, 30}); // the next press is the scene's again
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 30));
}

TEST_F(CapturedPointer, AHoveringMouseMovesOnlyTheRawPosition) {
    Input::SetPointerCaptured(true);
    Input::BeginFrame();
    // A release without a press is a mouse hovering. Its position is updated at once, with no
    // BeginFrame in between.
    Input::Inject(0, false, {500, 600});
    EXPECT_EQ(Input::rawMousePosition(), glm::vec2(500, 600));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(0, 0));
    Input::SetPointerCaptured(false);
    // Lifting the capture also waits for the frame, so it has to begin before the next hover can
    // reach the scene.
    Input::BeginFrame();
    Input::Inject(0, false, {700, 800});
    EXPECT_EQ(Input::mousePosition(), glm::vec2(700, 800));
}

} // namespace
