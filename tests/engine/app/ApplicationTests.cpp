#include "engine/app/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/core/LogCapture.h"
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace {

int taps = 0;
int frames = 0;
float lastTime = 0;

// Counts pointer presses and frames, and stores how many taps it saw on quit.
class TapCounter : public Behaviour {
public:
    void Update() override {
        ++frames;
        lastTime = Time::time();
        if (Input::GetMouseButtonDown(0)) {
            ++taps;
            PlayerPrefs::SetInt("taps", taps);
        }
    }
};

std::string WriteScript(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(APP_TEST_OUTPUT);
    std::string path = std::string(APP_TEST_OUTPUT) + "/" + name;
    std::ofstream(path) << text;
    return path;
}

int RunGame(std::vector<std::string> args) {
    taps = frames = 0;
    std::vector<std::string> all = {"game", "--headless", "--assets", APP_TEST_DATA, "--size", "270x480"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    Application app;
    Application::Game game;
    game.firstScene = "Probe";
    game.registerComponents = [] { ComponentRegistry::Register<TapCounter>("TapCounter"); };
    return app.Run(static_cast<int>(argv.size()), argv.data(), game);
}

TEST(Application, HeadlessRunPlaysTheScriptAtFixedFramesAndExitsZero) {
    std::string data = std::string(APP_TEST_OUTPUT) + "/data1";
    std::filesystem::remove_all(data);
    std::string script = WriteScript("taps.txt", "wait 0.5\ntap 540 960\ntap 100 100\nscreenshot " +
                                                     std::string(APP_TEST_OUTPUT) + "/shot.png\n");
    EXPECT_EQ(RunGame({"--script", script, "--data-dir", data}), 0);
    EXPECT_EQ(taps, 2);
    // 35 scripted frames (30 waiting, 2 per tap, 1 screenshot); the scene loaded in the first one
    // becomes live at its end, so its objects update in the other 34.
    EXPECT_EQ(frames, 34);
    EXPECT_TRUE(std::filesystem::exists(std::string(APP_TEST_OUTPUT) + "/shot.png"));
    // The store was flushed on the clean exit.
    PlayerPrefs::Open(data);
    EXPECT_EQ(PlayerPrefs::GetInt("taps", 0), 2);
    PlayerPrefs::Close();
}

TEST(Application, MaxSecondsStopsOnGameTimeAndCutsTheScriptShort) {
    std::string script = WriteScript("long.txt", "wait 100\n");
    EXPECT_EQ(RunGame({"--script", script, "--max-seconds", "2", "--data-dir", std::string(APP_TEST_OUTPUT) + "/data2"}), 1);
    EXPECT_NEAR(lastTime, 2.0f, 1.0f / 60 + 1e-4);
}

TEST(Application, BadOptionsAndScriptsExitTwo) {
    EXPECT_EQ(RunGame({"--size", "huge"}), 2);
    std::string bad = WriteScript("bad.txt", "fly 1 2\n");
    EXPECT_EQ(RunGame({"--script", bad, "--data-dir", std::string(APP_TEST_OUTPUT) + "/data3"}), 2);
}

// The render device follows --renderer, then GAME_RENDERER; headless runs that draw only their
// screenshots take software; --draw-all frames are reported per scene.
TEST(Application, RendererIsChosenByOptionVariableOrDrawing) {
    const std::string data = std::string(APP_TEST_OUTPUT) + "/data4";
    struct Case {
        const char* variable; // GAME_RENDERER, or null
        std::vector<std::string> args;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {nullptr, {}, 0, "Renderer: software (headless, drawing only screenshots)"},
        {nullptr, {"--draw-all"}, 0, "Renderer: opengl"},
        {nullptr, {"--renderer", "software", "--draw-all"}, 0, "Renderer: software (--renderer software)"},
        {"software", {"--draw-all"}, 0, "Renderer: software (GAME_RENDERER software)"},
        {"software", {"--renderer", "gl"}, 0, "Renderer: OpenGL (--renderer gl)"},
        {nullptr, {"--renderer", "vulkan"}, 2, "--renderer needs gl or software, not 'vulkan'"},
        {"fast", {}, 2, "GAME_RENDERER needs gl or software, not 'fast'"},
    };
    for (const Case& c : cases) {
        if (c.variable) {
            SDL_setenv("GAME_RENDERER", c.variable, 1);
        }
        LogCapture log;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--max-seconds", "0.1", "--data-dir", data});
        EXPECT_EQ(RunGame(args), c.status) << c.logged;
        EXPECT_GT(log.Count(c.status == 0 ? LogLevel::Info : LogLevel::Error, c.logged), 0) << c.logged;
        const bool drawn = std::find(c.args.begin(), c.args.end(), "--draw-all") != c.args.end();
        EXPECT_EQ(log.Count(LogLevel::Info, "Frame times (Probe, "), drawn ? 1 : 0) << c.logged;
        SDL_setenv("GAME_RENDERER", "", 1);
    }
}

} // namespace
