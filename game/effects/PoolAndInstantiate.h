#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// One pool the object pool manager fills at start-up: `Size` copies of `Prefab`, placed active
// under `Parent` (the scene root when not set).
struct PoolAndInstantiate {
    int Size = 0;
    engine::Ref<engine::GameObject> Prefab;
    engine::Ref<engine::Transform> Parent;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("Size", Size);
        v.Field("Prefab", Prefab);
        v.Field("Parent", Parent);
    }
};

} // namespace game
