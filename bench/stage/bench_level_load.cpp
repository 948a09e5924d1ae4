// Loading a level template as the game does when a level starts: read, parsed and built into a
// prefab with its pictures on a worker thread while the game shows the splash or the previous level
// (once per run: the resource store keeps it), then instanced, started by its first frame, and
// destroyed when the level ends. Every component and system of the engine is there, as in the
// game; without the game scene around it the level's controllers log what they miss.
// usage: bench_level_load ASSETS_DIR [TEMPLATE] [repeats] [copy]; prints "level_load_first <ms>"
// (the first load on the main thread: the prefab built ahead taken + instance + start, the
// instance being the copy the worker made ahead; with `copy`, that spare is dropped and the main
// thread copies the template, as before the worker made it),
// "level_parse <ms>" (the same template read, parsed and built again on the main thread, its
// pictures known by then, as without the build ahead) and "level_load <ms>" (instance + start +
// destroy of the built template, median).
#include "engine/anim/AnimComponents.h"
#include "engine/app/DesignSpace.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PhysicsWorld3D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiComponents.h"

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

// A level's start: instanced and one frame (its Start hooks).
double Start(World& world, const GameObject& level, GameObject*& copy) {
    const auto start = std::chrono::steady_clock::now();
    copy = Instantiate(level);
    Time::Advance(1.0f / 60);
    world.Frame();
    return Ms(start);
}

// A level's end: destroyed.
double End(World& world, GameObject* copy) {
    const auto start = std::chrono::steady_clock::now();
    Object::Destroy(copy);
    world.ProcessDestroyed();
    return Ms(start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !Assets::Locate(argv[0], argv[1])) {
        std::fprintf(stderr, "usage: bench_level_load ASSETS_DIR [TEMPLATE] [repeats] [copy]\n");
        return 2;
    }
    const std::string name = argc > 2 ? argv[2] : "StageLevel/Level_18";
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 50;
    const bool copy = argc > 4 && std::string(argv[4]) == "copy";
    Log::SetSink([](const LogLine&) {});
    Screen::SetSize(1080, 1920);
    DesignSpace::Set({game::GameDesign::Width, game::GameDesign::Height}, game::GameDesign::PixelsPerUnit);
    Renderer::SetSortingLayers({"Background", "Default", "Foreground", "UI"});
    SceneLoader::RegisterPrefabLoader();
    Sprite::RegisterLoader();
    RegisterAudioComponents();
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    game::RegisterGameComponents();
    World world;
    TweenSystem tweens;
    PhysicsWorld2D physics2D;
    PhysicsWorld3D physics3D;
    for (WorldSystem* system : std::initializer_list<WorldSystem*>{&tweens, &physics2D, &physics3D}) {
        world.AddSystem(system);
    }
    Time::Reset();
    // The game starts the build seconds ahead; a fraction of one is plenty for the worker.
    SceneLoader::Prefetch("resources/" + name);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    auto prefab = Resources::Load<Prefab>(name);
    if (!prefab) {
        std::fprintf(stderr, "no template %s\n", name.c_str());
        return 1;
    }
    if (copy) {
        DropSpareCopy(prefab->root());
    }
    GameObject* level = nullptr;
    const double first = Ms(start) + Start(world, prefab->root(), level);
    End(world, level);
    // Without the parse ahead: the whole file on the main thread.
    Resources::Clear<Prefab>();
    const auto again = std::chrono::steady_clock::now();
    prefab = Resources::Load<Prefab>(name);
    const double parse = Ms(again);
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const double started = Start(world, prefab->root(), level);
        times.push_back(started + End(world, level));
    }
    std::sort(times.begin(), times.end());
    std::printf("level_load_first %.3f\n", first);
    std::printf("level_parse %.3f\n", parse);
    std::printf("level_load %.3f\n", times[times.size() / 2]);
    return 0;
}
