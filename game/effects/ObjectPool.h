#pragma once

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// The game's object pools: copies of a template that wait inactive until they are spawned and go
// back when recycled, so objects that come and go often (one-shot effects) are not made and
// freed each time. One pool per template. The waiting copies live under a hidden holder object
// in the active scene, so a scene load frees them with the rest of the scene; a pool whose
// template or copies are gone simply forgets them. Main thread only.
class ObjectPool {
public:
    // If no pool exists yet for `prefab`, makes one holding `initialSize` inactive copies.
    static void CreatePool(const engine::GameObject& prefab, int initialSize);
    // Takes a waiting copy of `prefab` (or makes one when none is left; the pool is made when
    // there is none), puts it under `parent` (the scene root when null) with the template's local
    // position, rotation and scale, activates it and records it as in use.
    static engine::GameObject* Spawn(const engine::GameObject& prefab, engine::Transform* parent);
    // Puts a spawned copy back into its pool, inactive. False, and nothing done, for an object
    // that no pool spawned or that is back already.
    static bool Recycle(engine::GameObject& object);
    // Recycles every copy of `prefab` that is in use.
    static void RecycleAll(const engine::GameObject& prefab);

    static bool IsSpawned(const engine::GameObject& object);
    // Copies of `prefab` that are in use, in the order they were spawned.
    static std::vector<engine::GameObject*> Spawned(const engine::GameObject& prefab);
    // Copies of `prefab` waiting in its pool.
    static int CountWaiting(const engine::GameObject& prefab);
    static bool HasPool(const engine::GameObject& prefab);
    // Forgets every pool (tests; the copies stay where they are).
    static void Clear();
};

} // namespace game
