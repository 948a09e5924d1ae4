/*
 * Checks the game's real character files, first as data and then as a picture. The first test
 * loads each skeleton through Resources and looks for its animations and the art behind its
 * attachments. The second builds a small scene, plays the walk for a third of a second, renders it
 * headless and counts pixels by colour. Both need the asset root and the animation components that
 * SetUp puts in place.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

#include "PortraitDesign.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Each name is also the asset's file name under skeletons/, and a character in this list must have
// all the animations below.
const char* kCharacters[] = {"boy", "dad", "cat"};
const char* kAnimations[] = {"idle", "walk", "run", "win", "lose", "sad", "surprise", "scare", "die"};

class Characters : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(GAME_ASSETS);
        RegisterAnimComponents();
    }
    test::PortraitDesign design; // the characters are drawn for the game's camera
};

TEST_F(Characters, EveryCharacterLoadsCleanlyWithTheFullAnimationSetAndItsArt) {
    for (const char* name : kCharacters) {
        // One capture per character, so an error is blamed on the skeleton that caused it.
        LogCapture log;
        auto data = Resources::LoadAsset<SkeletonData>(std::string("skeletons/") + name);
        ASSERT_TRUE(data) << name;
        EXPECT_TRUE(log.Errors().empty()) << name << ": " << (log.Errors().empty() ? "" : log.Errors()[0]);
        for (const char* anim : kAnimations) {
            EXPECT_NE(data->FindAnimation(anim), nullptr) << name << " has no " << anim;
        }
        // Goes through all skins, not just the default one, so art used by a single outfit is
        // checked too.
        for (const auto& skin : data->skins) {
            for (int slot = 0; slot < skin.slotCount(); ++slot) {
                for (const auto& attachment : skin.attachments(slot)) {
                    std::filesystem::path image(attachment->image);
                    std::filesystem::path svg = image;
                    // += adds to the end of the name and keeps the old extension: hat.png becomes
                    // hat.png.svg. replace_extension would look for hat.svg instead.
                    svg += ".svg";
                    EXPECT_TRUE(std::filesystem::exists(svg)) << name << ": " << attachment->image;
                }
            }
        }
    }
    auto boy = Resources::LoadAsset<SkeletonData>("skeletons/boy");
    EXPECT_NE(boy->FindSkin("red"), nullptr);
    EXPECT_NE(boy->FindSkin("blue"), nullptr);
}

// The boy mid-walk, drawn by the world skeleton renderer through the game camera.
TEST_F(Characters, TheBoyDrawsMidAnimation) {
    auto device = RenderDevice::Create({.headless = true, .width = 540, .height = 960});
    ASSERT_TRUE(device);
    World world;
    Time::Reset();
    auto* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::FromHex(0x8ECAE6);
    auto* boy = GameObject::Create("Boy");
    // Held inactive so that the skeleton and the starting animation are set before the component
    // first runs.
    boy->SetActive(false);
    boy->transform()->SetLocalPosition({0, -1.5f, 0});
    auto* skeleton = boy->AddComponent<SkeletonAnimation>();
    skeleton->player.skeletonData.Assign("skeletons/boy");
    skeleton->player.startingAnimation = "walk";
    boy->SetActive(true);
    for (int i = 0; i < 20; ++i) {
        Time::Advance(1.0f / 60);
        world.Frame();
    }
    // 20 frames of 1/60 are about 0.333 seconds, so the walk must have been playing nearly from
    // the first frame.
    EXPECT_GT(skeleton->state()->GetCurrent(0)->trackTime(), 0.3f);
    SceneRenderer renderer;
    // Black differs from the camera's background, so the sky check at the end shows that the
    // renderer painted the background itself.
    device->Clear({0, 0, 0, 255});
    renderer.Render(*device);
    PixelBuffer pixels = device->ReadPixels();
    // The folder has to exist before the screenshot is saved into it.
    std::filesystem::create_directories(ANIMCOMP_OUTPUT);
    device->SaveScreenshot(std::string(ANIMCOMP_OUTPUT) + "/boy-walk.png");
    // Ink of the outline and skin colour inside the character's box, sky outside it.
    int ink = 0, skin = 0;
    // The box is 200 x 500 pixels, 100000 in all, so each colour needs to cover just over half a
    // percent of it. That leaves room for the pose to change.
    for (int y = 300; y < 800; ++y) {
        for (int x = 170; x < 370; ++x) {
            glm::u8vec4 p = pixels.At(x, y);
            ink += p.r < 70 && p.g < 70 && p.b < 90;
            // The channels become int before the subtraction, so a darker pixel gives a negative
            // difference that abs can handle, not a wrapped one. The margin of 12 takes in
            // slightly blended pixels.
            skin += std::abs(p.r - 0xF6) < 12 && std::abs(p.g - 0xD1) < 12 && std::abs(p.b - 0xB1) < 12;
        }
    }
    EXPECT_GT(ink, 500);
    EXPECT_GT(skin, 500);
    glm::u8vec4 sky = pixels.At(20, 20);
    // Compared exactly, as nothing is blended over the flat background in this corner.
    EXPECT_EQ(sky, glm::u8vec4(0x8E, 0xCA, 0xE6, 255));
}

} // namespace
