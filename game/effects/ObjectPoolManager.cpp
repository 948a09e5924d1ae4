/*
 * Turns the pool list from scene data into live pools at Awake. Each entry goes through
 * CreatePool, which makes the pool and then takes copies out of it.
 */
#include "game/effects/ObjectPoolManager.h"

#include "engine/core/Log.h"

#include "game/effects/ObjectPool.h"

namespace game {

void ObjectPoolManager::Reflect(engine::FieldVisitor& v) {
    v.Field("lstPool", lstPool);
}

void ObjectPoolManager::Awake() {
    Instance.Register(this);
    CreatePoolInstantiate();
}

void ObjectPoolManager::OnDestroy() {
    Instance.Release(this);
}

void ObjectPoolManager::CreatePoolInstantiate() {
    for (size_t i = 0; i < lstPool.size(); ++i) {
        if (!lstPool[i].Prefab) {
            engine::Log::Error("ObjectPoolManager on '{0}': lstPool[{1}] has no Prefab; skipped", name(), i);
            continue;
        }
        CreatePool(lstPool[i]);
    }
}

void ObjectPoolManager::CreatePool(const PoolAndInstantiate& poolObj) {
    if (!poolObj.Prefab) {
        return;
    }
    ObjectPool::CreatePool(*poolObj.Prefab, poolObj.Size);
    // With Size 5, a new pool ends with 5 copies in use and none waiting; a Size of 0 spawns
    // nothing.
    for (int i = 0; i < poolObj.Size; ++i) {
        ObjectPool::Spawn(*poolObj.Prefab, poolObj.Parent);
    }
}

} // namespace game
