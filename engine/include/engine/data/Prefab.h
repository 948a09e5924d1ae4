#pragma once

#include "engine/core/GameObject.h"

#include <memory>

namespace engine {

// A stored object tree (a prefab or a level template), kept detached; Instantiate copies it.
class Prefab {
public:
    static constexpr const char* kAssetKind = "prefab";
    static constexpr const char* kFileExtension = ".json";

    explicit Prefab(std::unique_ptr<GameObject> root) : root_(std::move(root)) {}
    const GameObject& root() const { return *root_; }
    GameObject& root() { return *root_; }

private:
    std::unique_ptr<GameObject> root_;
};

} // namespace engine
