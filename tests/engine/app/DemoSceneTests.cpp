#include "engine/app/Application.h"

#include "PortraitDesign.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The demo scene is laid out on the portrait design.
engine::Application::Game DemoGame() {
    using engine::test::PortraitDesign;
    engine::Application::Game game;
    game.firstScene = "Demo";
    game.designSize = {PortraitDesign::kWidth, PortraitDesign::kHeight};
    game.pixelsPerUnit = PortraitDesign::kPixelsPerUnit;
    return game;
}

struct Rgb {
    int r, g, b;
};

// Plays the shipped demo scene headless for one second and reads its last frame.
class DemoScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // CTest runs each of these tests in its own process, side by side: each plays into its own
        // files so none reads a picture another is still writing.
        std::string run = std::to_string(getpid());
        std::string shot = std::string(APP_TEST_OUTPUT) + "/demo-" + run + ".png";
        std::vector<std::string> args = {
            "game",          "--headless",
            "--assets",      GAME_ASSETS,
            "--scene",       "Demo",
            "--data-dir",    std::string(APP_TEST_OUTPUT) + "/demo-data-shot-" + run,
            "--max-seconds", "1",
            "--seed",        "3",
            "--screenshot",  shot};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        engine::Application app;
        ASSERT_EQ(app.Run(static_cast<int>(argv.size()), argv.data(), DemoGame()), 0);
        surface = IMG_Load(shot.c_str());
        ASSERT_NE(surface, nullptr);
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    }
    static void TearDownTestSuite() {
        SDL_FreeSurface(converted);
        SDL_FreeSurface(surface);
    }
    static Rgb At(int x, int y) {
        auto* p = static_cast<const Uint8*>(converted->pixels) + y * converted->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(Rgb got, Rgb want, int tolerance, const char* what) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }
    static inline SDL_Surface* surface = nullptr;
    static inline SDL_Surface* converted = nullptr;
};

TEST_F(DemoScene, DrawsTheCameraBackgroundAndBlendsTheTopBarOverIt) {
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->w, 1080);
    EXPECT_EQ(converted->h, 1920);
    ExpectNear(At(100, 500), {0x8E, 0xCA, 0xE6}, 3, "sky");
    // Ink at 80 % over the sky.
    ExpectNear(At(50, 50), {63, 76, 99}, 4, "top bar");
}

TEST_F(DemoScene, FilledBarCoversSixtyFivePercent) {
    ASSERT_NE(converted, nullptr);
    Rgb filled = At(200, 1094), empty = At(560, 1094);
    EXPECT_GT(filled.g - filled.b, 100) << "green part";
    EXPECT_LT(std::abs(empty.r - empty.g), 20) << "grey part";
    // The edge sits at 65 % of the 480 px bar that starts at x = 120.
    int edge = 0;
    for (int x = 120; x < 600; ++x) {
        if (At(x, 1094).g - At(x, 1094).b < 50) {
            edge = x;
            break;
        }
    }
    EXPECT_NEAR(edge, 120 + 0.65 * 480, 3);
}

TEST_F(DemoScene, ButtonAndTheChineseLevelLabelHaveInk) {
    ASSERT_NE(converted, nullptr);
    ExpectNear(At(320, 1700), {0xFF, 0xCA, 0x3A}, 6, "button");
    int light = 0;
    for (int y = 60; y < 140; ++y) {
        for (int x = 390; x < 560; ++x) { // the "关卡" part of the label
            Rgb p = At(x, y);
            light += p.r > 200 && p.g > 200;
        }
    }
    EXPECT_GT(light, 500);
}

} // namespace

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

#include <fstream>

namespace {

// Taps the demo's play button by name through an input script; its click emits 60 sparkles.
// Each run has its own script and data folder: CTest runs the tests of this file in parallel.
int SparklesAfter(const std::string& name, const std::string& scriptText) {
    std::string script = std::string(APP_TEST_OUTPUT) + "/demo-" + name + ".txt";
    std::ofstream(script) << scriptText;
    std::vector<std::string> args = {"game",       "--headless",
                                     "--assets",   GAME_ASSETS,
                                     "--scene",    "Demo",
                                     "--seed",     "5",
                                     "--data-dir", std::string(APP_TEST_OUTPUT) + "/demo-data-" + name,
                                     "--script",   script};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    int count = -1;
    engine::Application app;
    engine::Application::Game game = DemoGame();
    game.onExit = [&count](engine::Application&, int) {
        if (auto* o = engine::GameObject::Find("Sparkles")) {
            count = o->GetComponent<engine::ParticleSystem>()->particleCount();
        }
    };
    EXPECT_EQ(app.Run(static_cast<int>(argv.size()), argv.data(), game), 0);
    return count;
}

TEST(DemoSceneScript, TappingThePlayButtonByNameFiresItsClickEvent) {
    int idle = SparklesAfter("idle", "wait 0.5\nframes 2\n");
    int tapped = SparklesAfter("tapped", "wait 0.5\ntap @PlayButton\n");
    EXPECT_GE(tapped - idle, 55);
}

} // namespace
