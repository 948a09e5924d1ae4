/*
 * Drives BoneAnimController over a real skeleton loaded from the game's assets and checks the
 * effect on the skeleton itself: its tracks, skin, colour and sorting order. The fixture builds
 * the object while it is inactive and activates it once the controller knows its rig; the tests
 * then alternate controller calls with Frames. A frame lasts 1/60 second, so the frame counts are
 * times measured against the lengths of the animations. The last test renders the character and
 * counts pixels to show that a change of skin reaches the picture.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

#include "game/characters/BoneAnimController.h"
#include "tests/game/GameFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BoneAnimControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The asset root has to be set before the skeleton below is assigned by its relative name.
        engine::Assets::SetRoot(GAME_ASSETS);
        engine::RegisterAnimComponents();
        boy = engine::GameObject::Create("Boy");
        // Inactive until the skeleton data and RigData are set, so that neither component starts
        // up without them.
        boy->SetActive(false);
        rig = boy->AddComponent<engine::SkeletonAnimation>();
        rig->player.skeletonData.Assign("skeletons/boy");
        controller = boy->AddComponent<game::BoneAnimController>();
        controller->RigData = rig;
        boy->SetActive(true);
        // Stops here if the skeleton did not load, because state() dereferences the rig's
        // animation state without a check.
        ASSERT_TRUE(rig->player.valid());
    }
    void TearDown() override {
        // The time scale is global, and one test sets it to 0. Restoring it here keeps later tests
        // moving even if that test ends early.
        engine::Time::setTimeScale(1);
        GameFixture::TearDown();
    }
    engine::AnimationState& state() { return *rig->state(); }
    engine::GameObject* boy = nullptr;
    engine::SkeletonAnimation* rig = nullptr;
    game::BoneAnimController* controller = nullptr;
};

TEST_F(BoneAnimControllerTest, PlayAnimCutsWithoutMixPreviousAndCrossFadesWithIt) {
    // A default mix other than zero is needed to tell the cases apart: the cut must override it
    // with 0, and the cross-fade must take up the 0.3.
    state().data().defaultMix = 0.3f;
    controller->PlayAnim("idle", true);
    Frames(5);
    engine::TrackEntry* cut = controller->PlayAnim("walk", true, false);
    ASSERT_NE(cut, nullptr);
    EXPECT_FLOAT_EQ(cut->mixDuration(), 0);
    Frames(1);
    EXPECT_EQ(state().GetCurrent(0)->mixingFrom(), nullptr); // the idle is gone at once

    engine::TrackEntry* mixed = controller->PlayAnim("run", true, true);
    ASSERT_NE(mixed, nullptr);
    EXPECT_FLOAT_EQ(mixed->mixDuration(), 0.3f);
    Frames(6); // 0.1 s of a 0.3 s mix
    // Must stop on null, since the next line reads the animation being mixed out.
    ASSERT_NE(state().GetCurrent(0)->mixingFrom(), nullptr);
    EXPECT_EQ(state().GetCurrent(0)->mixingFrom()->animation().name, "walk");
    EXPECT_EQ(controller->CurrentAnimationName(), "run");
}

TEST_F(BoneAnimControllerTest, PlayAnimDelaysAndCallsOnEndAtEveryCompletion) {
    int once = 0;
    // The animation ends 2.0 seconds after the call, so the callback is due between frame 110 and
    // frame 125. It does not loop, so two more seconds add no second call.
    controller->PlayAnim("win", false, false, 0.5f, [&] { ++once; }); // 1.5 s after 0.5 s
    Frames(110);                                                      // 1.83 s
    EXPECT_EQ(once, 0);
    Frames(15); // 2.08 s
    EXPECT_EQ(once, 1);
    Frames(120);
    EXPECT_EQ(once, 1);

    int loops = 0;
    // A looping animation reports each pass: 1.27 seconds cover the ends at 0.6 and 1.2 but not
    // the one at 1.8, which gives 2.
    controller->PlayAnim("scare", true, false, 0, [&] { ++loops; }); // 0.6 s a loop
    Frames(76);                                                      // 1.27 s
    EXPECT_EQ(loops, 2);
}

TEST_F(BoneAnimControllerTest, AddAnimToQueuePlaysAfterTheCurrentWithItsMix) {
    controller->PlayAnim("scare", false);
    engine::TrackEntry* queued = controller->AddAnimToQueue("idle", true);
    ASSERT_NE(queued, nullptr);
    // No mix was given in the call, so this is the queue's own default.
    EXPECT_FLOAT_EQ(queued->mixDuration(), 0.2f);
    Frames(12); // 0.2 s: the queued entry starts 0.2 s before the scare ends at 0.6 s
    EXPECT_EQ(controller->CurrentAnimationName(), "scare");
    // Now 42 frames or 0.7 seconds in, past the queued start at 0.4, so the idle has become the
    // current entry although nothing else was called.
    Frames(30);
    EXPECT_EQ(controller->CurrentAnimationName(), "idle");
    EXPECT_TRUE(state().GetCurrent(0)->loop);

    controller->SetCurrentAnimationName("die");
    EXPECT_EQ(controller->CurrentAnimationName(), "die");
    // After stopping there is no current entry, and the name is then empty text rather than the
    // last one played.
    controller->StopAllAnimations(true);
    EXPECT_EQ(controller->CurrentAnimationName(), "");
}

TEST_F(BoneAnimControllerTest, UnknownAnimationOrMissingSkeletonReturnsNoEntry) {
    EXPECT_EQ(controller->PlayAnim("fly", true), nullptr);
    EXPECT_EQ(controller->AddAnimToQueue("fly", true), nullptr);
    // Only the controller's reference is cleared. The rig itself still exists, so the calls below
    // must give up because of the missing reference and not because of an unknown animation.
    controller->RigData = nullptr;
    EXPECT_EQ(controller->PlayAnim("idle", true), nullptr);
    EXPECT_EQ(controller->CurrentAnimationName(), "");
    controller->ChangeSkin("blue"); // nothing to dress, nothing breaks
}

TEST_F(BoneAnimControllerTest, ChangeSkinDressesTheSkeletonChosenByIsGraphic) {
    controller->ChangeSkin("blue");
    ASSERT_NE(rig->skeleton()->skin(), nullptr);
    EXPECT_EQ(rig->skeleton()->skin()->name(), "blue");

    auto* ui = engine::GameObject::Create("BoyUi");
    ui->SetActive(false);
    auto* graphic = ui->AddComponent<engine::SkeletonGraphic>();
    graphic->player.skeletonData.Assign("skeletons/boy");
    ui->SetActive(true);
    controller->animatorGraphic = graphic;
    // From here on the calls go to the UI skeleton alone. Both come from the same asset but keep
    // separate state, so the world skeleton stays blue, at speed 1 and with an empty track.
    controller->isGraphic = true;
    controller->ChangeSkin("red");
    EXPECT_EQ(graphic->skeleton()->skin()->name(), "red");
    EXPECT_EQ(rig->skeleton()->skin()->name(), "blue");
    controller->SetTimeScale(2);
    EXPECT_FLOAT_EQ(graphic->player.timeScale, 2);
    EXPECT_FLOAT_EQ(rig->player.timeScale, 1);
    ASSERT_NE(controller->PlayAnim("win", false), nullptr);
    EXPECT_NE(graphic->state()->GetCurrent(0), nullptr);
    EXPECT_EQ(state().GetCurrent(0), nullptr);
}

TEST_F(BoneAnimControllerTest, IgnoreTimescaleKeepsTheSkeletonMovingWhilePaused) {
    controller->PlayAnim("idle", true);
    Frames(1);
    engine::Time::setTimeScale(0);
    // Taken after the scale is set to 0, as the reference for all the times below.
    const float frozenAt = state().GetCurrent(0)->trackTime();
    Frames(30);
    EXPECT_FLOAT_EQ(state().GetCurrent(0)->trackTime(), frozenAt);

    controller->IgnoreTimescale = true;
    Frames(30);
    // Thirty frames of unscaled time are 0.5 seconds, although scaled time stands still.
    EXPECT_NEAR(state().GetCurrent(0)->trackTime(), frozenAt + 0.5f, 1e-3f);
    EXPECT_NEAR(controller->deltaTime, 1.0f / 60, 1e-5f);

    engine::Time::setTimeScale(1); // the skeleton's own update again, not twice as fast
    Frames(30);
    // Another 0.5 seconds, 1.0 in total. If the controller went on advancing the skeleton beside
    // its own update, the total would be 1.5.
    EXPECT_NEAR(state().GetCurrent(0)->trackTime(), frozenAt + 1.0f, 1e-3f);
}

TEST_F(BoneAnimControllerTest, FadeTweensOnlyTheAlpha) {
    // Three different colour values, so a fade that touched or swapped the other channels would
    // show.
    rig->player.color = engine::Color{0.2f, 0.4f, 0.6f, 1};
    controller->Fade(0, 0.5f);
    // 15 frames are 0.25 seconds, half of the fade, so alpha is near 0.5. After 45 frames the fade
    // is over and has to rest at exactly 0.
    Frames(15);
    EXPECT_NEAR(rig->skeleton()->color.a, 0.5f, 0.05f);
    Frames(30);
    EXPECT_FLOAT_EQ(rig->skeleton()->color.a, 0);
    EXPECT_FLOAT_EQ(rig->skeleton()->color.r, 0.2f);
    EXPECT_FLOAT_EQ(rig->skeleton()->color.b, 0.6f);
}

TEST_F(BoneAnimControllerTest, FlipAndDrawOrderReachTheWorldSkeleton) {
    controller->FlipX(true);
    EXPECT_TRUE(rig->skeleton()->flipX);
    // FlipX sets the direction rather than toggling it, so passing false brings the skeleton back.
    controller->FlipX(false);
    EXPECT_FALSE(rig->skeleton()->flipX);
    controller->SetDrawOrder(7);
    EXPECT_EQ(rig->sortingOrder, 7);
    EXPECT_EQ(controller->meshRenderer.get(), rig);
    EXPECT_EQ(controller->GetRig(), rig);
}

// Counts pixels of the frame near `rgb`.
int CountNear(const engine::PixelBuffer& pixels, int rgb) {
    // Splits 0xRRGGBB into channels: 0xFF595E gives 255, 89 and 94.
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int n = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            glm::u8vec4 p = pixels.At(x, y);
            // Each comparison result counts as 0 or 1. All three channels must lie within 13 of
            // the target, which leaves room for blended edges without taking in other colours.
            n += std::abs(p.r - r) < 14 && std::abs(p.g - g) < 14 && std::abs(p.b - b) < 14;
        }
    }
    return n;
}

// The boy put in his blue shirt through the controller shows blue where the red was.
TEST_F(BoneAnimControllerTest, TheBoyDrawsInTheSkinHeWasChangedTo) {
    auto device = engine::RenderDevice::Create({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(device);
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    // Chosen well apart from both shirts: its red channel is 142 against 33 for the blue and 255
    // for the red, so no background pixel is counted as a shirt.
    cam->backgroundColor = engine::Color::FromHex(0x8ECAE6);
    boy->transform()->SetLocalPosition({0, -1.5f, 0});
    controller->PlayAnim("win", true);
    Frames(20);
    engine::SceneRenderer renderer;
    // Renders the current frame, saves it so that a person can look at it, and returns the same
    // pixels for counting. The folder is created first because the saving needs it.
    auto shot = [&](const char* file) {
        device->Clear({0, 0, 0, 255});
        renderer.Render(*device);
        std::filesystem::create_directories(PLAY_TEST_OUTPUT);
        device->SaveScreenshot(std::string(PLAY_TEST_OUTPUT) + "/" + file);
        return device->ReadPixels();
    };
    engine::PixelBuffer red = shot("boy-red.png");
    controller->ChangeSkin("blue");
    // Lets the new skin reach the drawn skeleton. A single frame hardly moves the pose, so the two
    // pictures differ mainly in the shirt.
    Frames(1);
    engine::PixelBuffer blue = shot("boy-blue.png");
    // Each colour is checked in both pictures, so the test fails if the new shirt is missing and
    // also if the old one is still drawn. The limits are wide: 1000 and 50 out of 518400 pixels.
    EXPECT_GT(CountNear(red, 0xFF595E), 1000);
    EXPECT_LT(CountNear(red, 0x219EBC), 50);
    EXPECT_GT(CountNear(blue, 0x219EBC), 1000);
    EXPECT_LT(CountNear(blue, 0xFF595E), 50); // the open mouth is close to the red shirt
}

} // namespace
