#pragma once

#include "engine/data/Assets.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// JSON files read and parsed on a worker thread ahead of need: a level template that the game
// will start soon then costs the main thread only the building of its objects. A started parse is
// taken once, by the load that needs it; the tree is the same as a parse on the main thread.
class JsonPrefetch {
public:
    struct Parsed {
        nlohmann::json doc;
        // Why the file could not be read or is not JSON, naming the file and the line ("" when parsed).
        std::string error;
    };

    // Reads and parses `file` on a worker thread unless a parse of it is already waiting.
    static void Start(const std::string& file);
    // The same, and then on the same worker the prefabs the file instances ("prefab": PATH) and
    // theirs in turn, resolved in `folders`; those are ready once the file's parse is taken.
    static void StartWithPrefabs(const std::string& file, Assets::Folders folders);
    // Whether a parse of `file` was started and not taken yet.
    static bool Waiting(const std::string& file);
    // The started parse of `file`, once it has finished; an error when none was started.
    static Parsed Take(const std::string& file);
    // Reads and parses on the calling thread: what the worker does.
    static Parsed Parse(const std::string& file);
    // Waits for every parse still running and drops them (tests, a reload of the assets).
    static void Clear();
};

} // namespace engine
