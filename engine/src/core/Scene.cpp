/*
 * Takes ownership of a tree as a scene root, linking it first because going live runs hooks that
 * may ask for its scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->transform()->parent_ = nullptr;
    raw->rootScene_ = this;
    roots_.push_back(std::move(root));
    World::Current().OnTreeBecameLive(*raw);
    return raw;
}

} // namespace engine
