#pragma once

#include "engine/core/Log.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

// The resource store: assets loaded once by path and shared. `Load` takes a path under
// assets/resources/ (the resource store proper); `LoadAsset` a path under assets/.
class Resources {
public:
    template <class T> using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <class T> static void RegisterLoader(Loader<T> loader) { Table<T>().loader = std::move(loader); }

    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        return LoadAsset<T>("resources/" + path);
    }

    // Safe from any thread: a level template built ahead on a worker thread loads its assets while
    // the main thread loads others. The loader runs unlocked, as it loads what it needs in turn; two
    // threads loading one path at once both read it and keep the first one stored.
    template <class T> static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto& table = Table<T>();
        unsigned generation = 0;
        {
            std::lock_guard lock(table.mutex);
            if (auto it = table.items.find(path); it != table.items.end()) {
                return it->second;
            }
            generation = table.generation;
        }
        if (!table.loader) {
            Log::Error("No loader for {0} assets: cannot load {1}", T::kAssetKind, path);
            return nullptr;
        }
        auto asset = table.loader(path);
        std::lock_guard lock(table.mutex);
        if (!asset) {
            // Remember the failure so the log names the path once.
            if (table.failed.emplace(path, true).second) {
                Log::Error("Resource not found: {0} ({1})", path, T::kAssetKind);
            }
            return nullptr;
        }
        if (generation != table.generation || (workClears_ && *workClears_ != clears_)) {
            return asset; // cleared meanwhile (a new language): read as things were, not kept
        }
        return table.items.emplace(path, asset).first->second;
    }

    template <class T> static bool IsLoaded(const std::string& path) {
        auto& table = Table<T>();
        std::lock_guard lock(table.mutex);
        return table.items.count(path) != 0;
    }

    // Drops every cached asset of the type (tests, hot reload, a new language).
    template <class T> static void Clear() {
        auto& table = Table<T>();
        std::lock_guard lock(table.mutex);
        table.items.clear();
        table.failed.clear();
        ++table.generation;
        ++clears_;
    }

    // How many times any store was cleared so far.
    static unsigned Clears() { return clears_; }

    // While it lives, what the calling thread loads is kept only if no store was cleared since
    // `clears` was read: work asked for ahead and done on a worker thread (a level template built
    // while another level plays) would otherwise keep assets read as things were before a clear.
    class KeepUnlessClearedSince {
    public:
        explicit KeepUnlessClearedSince(unsigned clears) : previous_(std::exchange(workClears_, clears)) {}
        ~KeepUnlessClearedSince() { workClears_ = previous_; }
        KeepUnlessClearedSince(const KeepUnlessClearedSince&) = delete;
        KeepUnlessClearedSince& operator=(const KeepUnlessClearedSince&) = delete;

    private:
        std::optional<unsigned> previous_;
    };

private:
    static inline std::atomic<unsigned> clears_{0};
    static inline thread_local std::optional<unsigned> workClears_;

    template <class T> struct Entries {
        Loader<T> loader;
        std::unordered_map<std::string, std::shared_ptr<T>> items;
        std::unordered_map<std::string, bool> failed;
        std::mutex mutex; // guards the maps and the generation; loaders are registered before use
        unsigned generation = 0;
    };
    template <class T> static Entries<T>& Table() {
        static Entries<T> entries;
        return entries;
    }
};

} // namespace engine
