#pragma once

#include "engine/core/GameObject.h"

#include <memory>

namespace engine {

// Deep-copies an object tree: components with all their fields, children, active flags. A
// reference that points inside the copied tree is remapped to the copy; one that points outside
// keeps its target. The copy is live under `parent` (or at the root of the active scene).
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// The same copy, detached (no hooks run); prefab loading and tests use it.
std::unique_ptr<GameObject> CloneDetached(const GameObject& original);
// A copy of `original` made ahead by CloneDetached (a template built on a worker copies itself
// there too): the next Instantiate of `original` attaches it in place of copying, once; later ones
// copy. `original` must not change while the spare waits. Prefab keeps and drops its spare.
void KeepSpareCopy(const GameObject& original, std::unique_ptr<GameObject> copy);
void DropSpareCopy(const GameObject& original);

template <class T> T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(*component.gameObject(), parent);
    return copy->GetComponent<T>();
}

} // namespace engine
