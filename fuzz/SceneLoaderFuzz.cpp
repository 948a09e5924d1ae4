// Scene, prefab and level-template files: any bytes load or are reported, never crash.
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

#include "FuzzSupport.h"
#include "game/app/GameComponents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, on the first input: the asset root and the registrations are global
    // and serve all later inputs.
    static bool ready = [] {
        FuzzSupport::QuietLog();
        engine::Assets::SetRoot(FUZZ_ASSETS);
        engine::SceneLoader::RegisterPrefabLoader();
        engine::RegisterAudioComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterAnimComponents();
        game::RegisterGameComponents();
        return true;
    }();
    (void)ready;
    // Declared before `result`, so the world outlives it, and the loaded roots are released while
    // their world still exists. Each input gets a new world.
    engine::World world;
    auto result = engine::SceneLoader::LoadText(FuzzSupport::Text(data, size), "fuzz.json");
    result.roots.clear();
    return 0;
}
