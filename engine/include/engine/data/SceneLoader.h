#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads scene and prefab files (format: docs/data-format.md) into detached object trees. Bad data
// is reported once with the file, the object and the field, and the rest still loads.
class SceneLoader {
public:
    struct Result {
        std::vector<std::unique_ptr<GameObject>> roots;
        int problems = 0;    // bad-data reports
        bool parsed = false; // false when the file is missing or not JSON
        // A prefab built ahead: the first copy of its one root, made on the worker too.
        std::unique_ptr<GameObject> spare;
    };

    static Result LoadFile(const std::string& path);
    static Result LoadText(std::string_view text, const std::string& fileName);

    // Lets Resources::LoadAsset<Prefab>("prefabs/Button") read "<assets>/prefabs/Button.json".
    static void RegisterPrefabLoader();
    // Starts reading, parsing and building the prefab at `assetPath` (as LoadAsset<Prefab> names
    // it), the assets it refers to loaded too, on a worker thread, so that its later load only
    // takes the ready objects. Nothing happens when it is loaded already or missing. The load
    // reports what the build found, a missing or broken file too, as a load without it does.
    static void Prefetch(const std::string& assetPath);
    // Stops the builds started ahead and not taken, waits for them and drops them (shutdown, tests).
    static void DropPrefetched();
    // The same for the scene `assets/scenes/NAME.json` and the prefabs it instances, so that the
    // scene a splash loads is built while the splash plays.
    static void PrefetchScene(const std::string& name);
    // Whether a build of `file` started ahead is still running (its load would wait for it).
    static bool IsBuildingAhead(const std::string& file);

private:
    // `spare`: a prefab's build, which copies its root once more for the first Instantiate.
    static void BuildAhead(const std::string& file, bool spare);
    // LoadFile without a build started ahead: a parse started ahead, else the file read now.
    static Result ReadAndBuild(const std::string& path);
};

} // namespace engine
