#pragma once

#include "engine/core/Log.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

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

    template <class T> static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto& table = Table<T>();
        if (auto it = table.items.find(path); it != table.items.end()) {
            return it->second;
        }
        if (!table.loader) {
            Log::Error("No loader for {0} assets: cannot load {1}", T::kAssetKind, path);
            return nullptr;
        }
        auto asset = table.loader(path);
        if (!asset) {
            // Remember the failure so the log names the path once.
            if (table.failed.emplace(path, true).second) {
                Log::Error("Resource not found: {0} ({1})", path, T::kAssetKind);
            }
            return nullptr;
        }
        table.items.emplace(path, asset);
        return asset;
    }

    template <class T> static bool IsLoaded(const std::string& path) {
        return Table<T>().items.count(path) != 0;
    }

    // Drops every cached asset of the type (tests, hot reload).
    template <class T> static void Clear() {
        Table<T>().items.clear();
        Table<T>().failed.clear();
    }

private:
    template <class T> struct Entries {
        Loader<T> loader;
        std::unordered_map<std::string, std::shared_ptr<T>> items;
        std::unordered_map<std::string, bool> failed;
    };
    template <class T> static Entries<T>& Table() {
        static Entries<T> entries;
        return entries;
    }
};

} // namespace engine
