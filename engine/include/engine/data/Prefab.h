#pragma once

#include "engine/core/GameObject.h"

#include <memory>

namespace engine {

// A stored object tree (a prefab or a level template), kept detached; Instantiate copies it. A
// template built ahead comes with a spare first copy made on the worker, which the first
// Instantiate of the root takes (KeepSpareCopy); the spare goes with the prefab.
class Prefab {
public:
    static constexpr const char* kAssetKind = "prefab";
    static constexpr const char* kFileExtension = ".json";

    explicit Prefab(std::unique_ptr<GameObject> root, std::unique_ptr<GameObject> spare = nullptr);
    ~Prefab();
    // The spare is known by the root's address: a copy or a move would lose or share it.
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const GameObject& root() const { return *root_; }
    GameObject& root() { return *root_; }

private:
    std::unique_ptr<GameObject> root_;
};

} // namespace engine
