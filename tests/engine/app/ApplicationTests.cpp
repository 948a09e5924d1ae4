#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasScaler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

// What the engine made of the game's design space, seen from inside a run.
struct DesignSeen {
    glm::ivec2 screen{0};
    glm::vec2 reference{0};  // a new canvas scaler's reference resolution
    float skeletonScale = 0; // a new skeleton's design pixels to world units
    glm::vec2 tap{-1};       // where the script's tap pressed, screen pixels
};
DesignSeen seen;

class DesignProbe : public Behaviour {
public:
    void Update() override {
        seen.screen = {Screen::width(), Screen::height()};
        seen.reference = CanvasScaler().referenceResolution;
        seen.skeletonScale = SkeletonAnimation().player.scale;
        if (Input::GetMouseButtonDown(0)) {
            seen.tap = Input::mousePosition();
        }
    }
};

// A run of `game` on the test scenes (headless, or in a window) with the options after the
// program name.
int RunApp(std::vector<std::string> args, const Application::Game& game, bool headless = true) {
    taps = frames = 0;
    seen = {};
    std::vector<std::string> all = {"game", "--assets", APP_TEST_DATA};
    if (headless) {
        all.insert(all.begin() + 1, "--headless");
    }
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    Application app;
    return app.Run(static_cast<int>(argv.size()), argv.data(), game);
}

// The probe scene on a 270 x 480 screen, with a game option that must be 3 and a flag.
int RunGame(std::vector<std::string> args, bool headless = true) {
    Application::Game game;
    game.firstScene = "Probe";
    game.registerComponents = [] { ComponentRegistry::Register<TapCounter>("TapCounter"); };
    game.options = {{"level", "N", "a level"}, {"cheer", "", "a flag"}};
    game.checkOptions = [](const AppOptions& o) -> std::string {
        auto it = o.extra.find("level");
        return it != o.extra.end() && it->second != "3" ? "--level needs 3" : "";
    };
    args.insert(args.begin(), {"--size", "270x480"});
    return RunApp(args, game, headless);
}

Application::Game DesignGame(glm::vec2 designSize, float pixelsPerUnit) {
    Application::Game game;
    game.firstScene = "DesignProbe";
    game.registerComponents = [] { ComponentRegistry::Register<DesignProbe>("DesignProbe"); };
    game.designSize = designSize;
    game.pixelsPerUnit = pixelsPerUnit;
    return game;
}

// Headless, and in a window (SDL's offscreen one: the desktop loop without a display), a script
// plays the same fixed frames; --max-seconds ends a window run whose script would not play.
TEST(Application, ScriptPlaysAtFixedFramesHeadlessAndInAWindowAndExitsZero) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        std::string data = std::string(APP_TEST_OUTPUT) + "/data1";
        std::string shot = std::string(APP_TEST_OUTPUT) + "/shot.png";
        std::filesystem::remove_all(data);
        std::filesystem::remove(shot);
        std::string script =
            WriteScript("taps.txt", "wait 0.5\ntap 540 960\ntap 100 100\nscreenshot " + shot + "\n");
        EXPECT_EQ(RunGame({"--script", script, "--data-dir", data, "--max-seconds", "5"}, headless), 0);
        EXPECT_EQ(taps, 2);
        // 35 scripted frames (30 waiting, 2 per tap, 1 screenshot); the scene loaded in the first one
        // becomes live at its end, so its objects update in the other 34.
        EXPECT_EQ(frames, 34);
        EXPECT_TRUE(std::filesystem::exists(shot));
        // The store was flushed on the clean exit.
        PlayerPrefs::Open(data);
        EXPECT_EQ(PlayerPrefs::GetInt("taps", 0), 2);
        PlayerPrefs::Close();
    }
}

TEST(Application, MaxSecondsStopsOnGameTimeAndCutsTheScriptShort) {
    std::string script = WriteScript("long.txt", "wait 100\n");
    EXPECT_EQ(RunGame({"--script", script, "--max-seconds", "2", "--data-dir",
                       std::string(APP_TEST_OUTPUT) + "/data2"}),
              1);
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

// A script's log line starts a section of the scene's frame times (from the frame it is read in), so
// one screen is measured apart.
TEST(Application, ScriptLogLinesSplitTheFrameTimes) {
    const std::string script = WriteScript("sections.txt", "wait 0.1\nlog shop\nwait 0.1\n");
    LogCapture log;
    EXPECT_EQ(RunGame({"--draw-all", "--renderer", "software", "--script", script, "--data-dir",
                       std::string(APP_TEST_OUTPUT) + "/data5"}),
              0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Frame times (Probe, software): 6 frames"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Frame times (Probe: shop, software): 7 frames"), 1);
}

// Every option that cannot be used stops the run with status 2 and a message naming the option,
// before a window opens or a store is made.
TEST(Application, UnusableOptionsExitTwoNamingTheOption) {
    namespace fs = std::filesystem;
    const std::string out = APP_TEST_OUTPUT;
    fs::create_directories(out + "/folder-script");
    std::ofstream(out + "/a-file") << "x";
    std::string good = WriteScript("good.txt", "wait 0.1\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--levle", "3"}, "unknown option --levle"},
        {{"--seed", "12abc"}, "--seed needs a whole number, not 12abc"},
        {{"--max-seconds", "2s"}, "--max-seconds needs a number"},
        {{"--max-seconds", "nan"}, "--max-seconds needs a number"},
        {{"--size", "270x480junk"}, "--size needs WIDTHxHEIGHT"},
        {{"--script", good, "--data-dir", out + "/data-options", "--level"}, "--level needs a value: N"},
        {{"--level", "4"}, "--level needs 3"},
        {{"--data-dir", out + "/a-file"}, "is not a folder"},
        {{"--data-dir", out + "/a-file/data"}, "a-file is not a folder"},
        {{"--scene", "../scenes/Probe"}, "--scene needs the name of a scene in the assets' scenes folder"},
        {{"--scene", "/etc/passwd"}, "--scene needs the name of a scene"},
        {{"--scene", "Nope"}, "--scene Nope: no such scene"},
        {{"--script", out + "/folder-script"}, "is not a file"},
        {{"--script", out + "/no-such-script.txt"}, "no such file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        for (auto [option, value] :
             {std::pair<std::string, std::string>{"--script", good}, {"--data-dir", out + "/data-options"}}) {
            if (std::find(args.begin(), args.end(), option) == args.end()) {
                args.insert(args.end(), {option, value});
            }
        }
        ::testing::internal::CaptureStderr();
        int status = RunGame(args);
        std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << c.args[0];
        EXPECT_NE(printed.find(c.message), std::string::npos) << c.args[0] << ": " << printed;
    }
    EXPECT_EQ(RunGame({"--level", "3", "--cheer", "--script", good, "--data-dir", out + "/data-options"}), 0);
}

TEST(Application, AFolderTheGameCannotWriteInIsRefused) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const std::string dir = std::string(APP_TEST_OUTPUT) + "/read-only";
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunGame({"--data-dir", dir}), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot write in"), std::string::npos);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

// The game's design size and pixels per unit reach the window, the script's points, the canvas
// scaler and the skeletons; --size changes only the screen.
TEST(Application, TheGameGivesTheEngineItsDesignSpace) {
    const std::string data = std::string(APP_TEST_OUTPUT) + "/data-design";
    const std::string script = WriteScript("design.txt", "wait 0.1\ntap 100 200\n");
    struct Case {
        std::vector<std::string> size;
        glm::ivec2 screen;
        glm::vec2 tap;
    } cases[] = {
        {{}, {400, 800}, {100, 600}},
        {{"--size", "200x400"}, {200, 400}, {50, 300}},
        {{"--size", "800x800"}, {800, 800}, {200, 600}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--script", script, "--data-dir", data};
        args.insert(args.end(), c.size.begin(), c.size.end());
        EXPECT_EQ(RunApp(args, DesignGame({400, 800}, 40)), 0);
        EXPECT_EQ(seen.screen, c.screen);
        EXPECT_EQ(seen.tap, c.tap) << c.screen.x << " x " << c.screen.y;
        EXPECT_EQ(seen.reference, glm::vec2(400, 800));
        EXPECT_FLOAT_EQ(seen.skeletonScale, 1.0f / 40);
    }
}

TEST(Application, DesignNumbersThatCannotBeUsedStopTheRun) {
    const std::string data = std::string(APP_TEST_OUTPUT) + "/data-design";
    struct Case {
        glm::vec2 size;
        float pixelsPerUnit;
        const char* error;
    } cases[] = {
        {{0, 800}, 40, "field 'designSize'"},
        {{400, std::nanf("")}, 40, "field 'designSize'"},
        {{400, 800}, -1, "field 'pixelsPerUnit'"},
        {{400, 800}, INFINITY, "field 'pixelsPerUnit'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const Application::Game game = DesignGame(c.size, c.pixelsPerUnit);
        EXPECT_EQ(RunApp({"--data-dir", data, "--max-seconds", "0.1"}, game), 2);
        EXPECT_TRUE(log.HasError(c.error)) << c.error;
        EXPECT_EQ(seen.screen, glm::ivec2(0)) << "nothing ran";
    }
}

TEST(Application, HelpPrintsEveryOptionAndExitsZero) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame({"--help"}), 0);
    std::string printed = ::testing::internal::GetCapturedStdout();
    for (const char* option :
         {"--headless", "--data-dir DIR", "--script FILE", "--scene NAME", "--level N", "--cheer"}) {
        EXPECT_NE(printed.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(frames, 0);
}

} // namespace
