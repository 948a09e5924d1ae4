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
    };

    static Result LoadFile(const std::string& path);
    static Result LoadText(std::string_view text, const std::string& fileName);

    // Lets Resources::LoadAsset<Prefab>("prefabs/Button") read "<assets>/prefabs/Button.json".
    static void RegisterPrefabLoader();
    // Starts reading and parsing the prefab at `assetPath` (as LoadAsset<Prefab> names it) on a
    // worker thread, so that its later load only builds the objects. Nothing happens when it is
    // loaded already or missing: the load reports a missing or broken file as it always does.
    static void Prefetch(const std::string& assetPath);
    // The same for the scene `assets/scenes/NAME.json` and the prefabs it instances, so that the
    // scene a splash loads is parsed while the splash starts.
    static void PrefetchScene(const std::string& name);
};

} // namespace engine
