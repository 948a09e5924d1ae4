// The curve-drawing demo scene, played headless with a finger that draws an arc.
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/LineRenderer.h"

#include "game/app/GameMain.h"
#include "game/paths/CurvedLineRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(PathDemo, AFingerArcBecomesASmoothRoundEndedStroke) {
    const std::string dir = std::string(PLAY_TEST_OUTPUT) + "/path-demo";
    // Old output has to go first, or a screenshot from an earlier run would satisfy the last
    // check.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ostringstream script;
    script << "wait 0.2\ndown 240 1100\n";
    // The moves follow a half circle of radius 300 around (540, 1100): from the press at (240,
    // 1100) over (540, 800) at i = 30 to (840, 1100). Counting starts at 1 because i = 0 is the
    // press itself.
    for (int i = 1; i <= 60; ++i) {
        const double a = i / 60.0 * 3.14159;
        script << "move " << std::lround(540 - 300 * std::cos(a)) << " "
               << std::lround(1100 - 300 * std::sin(a)) << "\n";
    }
    script << "up\nframes 1\nscreenshot " << dir << "/stroke.png\n";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(dir + "/script.txt") << script.str();

    std::vector<std::string> args = {"game",       "--headless",       "--assets", GAME_ASSETS,
                                     "--data-dir", dir + "/data",      "--scene",  "PathDemo",
                                     "--script",   dir + "/script.txt"};
    // These pointers lead into the strings of args, which must not grow or change while the game
    // runs.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    engine::LogCapture log;
    size_t committed = 0, vertices = 0;
    int capVertices = 0;
    const int status = game::RunGame(static_cast<int>(argv.size()), argv.data(), [&](engine::Application&) {
        auto* stroke = engine::GameObject::Find("Stroke");
        // Without a stroke the counts stay 0 and the checks below fail, instead of a null pointer
        // being followed here.
        if (!stroke)
            return;
        committed = stroke->GetComponent<game::CurvedLineRenderer>()->lineAlignedPoints.size();
        const auto& path = stroke->GetComponent<game::CurvedLineRenderer>()->ComplexPath();
        vertices = path.Vertex ? path.Vertex->localPoints().size() : 0;
        capVertices = stroke->GetComponent<engine::LineRenderer>()->numCapVertices;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // One second of drawing, thinned to a point every 0.1 s, and finished with the last point.
    EXPECT_GE(committed, 9u);
    // Ten points at 0.1 s apart, plus the start and the kept tail, make 12 at most.
    EXPECT_LE(committed, 12u);
    EXPECT_GT(vertices, committed);
    EXPECT_GT(capVertices, 0) << "the stroke has round ends";
    EXPECT_TRUE(std::filesystem::exists(dir + "/stroke.png"));
}

} // namespace
