#pragma once

#include "engine/core/Behaviour.h"

#include "game/core/InstanceSlot.h"
#include "game/effects/PoolAndInstantiate.h"

#include <vector>

namespace game {

// Fills the scene's object pools from its list when it is created: each entry's pool is made and
// its `Size` pre-made objects are spawned under the entry's parent.
class ObjectPoolManager : public engine::Behaviour {
public:
    static inline InstanceSlot<ObjectPoolManager> Instance;

    std::vector<PoolAndInstantiate> lstPool;

    // Every entry of lstPool, in order.
    void CreatePoolInstantiate();
    void CreatePool(const PoolAndInstantiate& poolObj);

    void Reflect(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
