// Loading a level template as the game does when a level starts: its JSON parsed ahead on a worker
// thread while the game shows the splash or the previous level, then built into a prefab (once per
// run: the resource store keeps it), instanced, started by its first frame, and destroyed when the
// level ends. Without the game scene around it the level's controllers log what they miss; the
// cost measured is the engine's.
// usage: bench_level_load ASSETS_DIR [TEMPLATE] [repeats]; prints "level_load_first <ms>" (build of
// the parsed file + instance + start), "level_parse <ms>" (the same template read, parsed and built
// again on the main thread, as without the parse ahead) and "level_load <ms>" (instance + start + destroy
// of the built template, median).
#include "engine/app/DesignSpace.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include "game/app/GameComponents.h"
#include "game/core/GameDesign.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// One level's life: instanced, one frame (its Start hooks), destroyed.
double Play(World& world, const GameObject& level, bool destroy) {
    const auto start = std::chrono::steady_clock::now();
    GameObject* copy = Instantiate(level);
    Time::Advance(1.0f / 60);
    world.Frame();
    if (destroy) {
        Object::Destroy(copy);
        world.ProcessDestroyed();
    }
    return Ms(start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !Assets::Locate(argv[0], argv[1])) {
        std::fprintf(stderr, "usage: bench_level_load ASSETS_DIR [TEMPLATE] [repeats]\n");
        return 2;
    }
    const std::string name = argc > 2 ? argv[2] : "StageLevel/Level_18";
    const int repeats = argc > 3 ? std::atoi(argv[3]) : 50;
    Log::SetSink([](const LogLine&) {});
    Screen::SetSize(1080, 1920);
    DesignSpace::Set({game::GameDesign::Width, game::GameDesign::Height}, game::GameDesign::PixelsPerUnit);
    Renderer::SetSortingLayers({"Background", "Default", "Foreground", "UI"});
    SceneLoader::RegisterPrefabLoader();
    Sprite::RegisterLoader();
    game::RegisterGameComponents();
    World world;
    Time::Reset();
    // The game starts the parse seconds ahead; a fraction of one is plenty for the worker.
    SceneLoader::Prefetch("resources/" + name);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    auto prefab = Resources::Load<Prefab>(name);
    if (!prefab) {
        std::fprintf(stderr, "no template %s\n", name.c_str());
        return 1;
    }
    const double first = Ms(start) + Play(world, prefab->root(), true);
    // Without the parse ahead: the whole file on the main thread.
    Resources::Clear<Prefab>();
    const auto again = std::chrono::steady_clock::now();
    prefab = Resources::Load<Prefab>(name);
    const double parse = Ms(again);
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        times.push_back(Play(world, prefab->root(), true));
    }
    std::sort(times.begin(), times.end());
    std::printf("level_load_first %.3f\n", first);
    std::printf("level_parse %.3f\n", parse);
    std::printf("level_load %.3f\n", times[times.size() / 2]);
    return 0;
}
