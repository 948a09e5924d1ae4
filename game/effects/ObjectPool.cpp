/*
 * Lends out copies of prefabs and takes them back for reuse instead of destroying them. Each
 * prefab has a Pool in one static list: Spawn takes a waiting copy or makes one and records it in
 * inUse, and Recycle returns it to waiting under the inactive holder. The handles do not keep
 * objects alive, so Find prunes dead ones at each lookup. The list has no lock, so calls must stay
 * on one thread.
 */
#include "game/effects/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <memory>

namespace game {

namespace {

// A copy sits in at most one of the two lists; Recycle relies on this to refuse a copy that is
// already waiting.
struct Pool {
    engine::Ref<engine::GameObject> prefab;
    engine::Ref<engine::GameObject> holder; // inactive; the waiting copies are its children
    std::vector<engine::Ref<engine::GameObject>> waiting;
    std::vector<engine::Ref<engine::GameObject>> inUse;

    // Drops copies that a scene load or a Destroy has freed.
    void Prune() {
        auto gone = [](const engine::Ref<engine::GameObject>& ref) { return !ref; };
        std::erase_if(waiting, gone);
        std::erase_if(inUse, gone);
    }
};

// Pools are held by pointer so that their addresses survive growth of the vector; the pointers and
// references handed out by Find and FindOrMake depend on that.
std::vector<std::unique_ptr<Pool>>& Pools() {
    static std::vector<std::unique_ptr<Pool>> pools;
    return pools;
}

Pool* Find(const engine::GameObject& prefab) {
    auto& pools = Pools();
    // When a prefab is gone its pool goes too. Copies still in use live on, but Recycle then
    // returns false for them.
    std::erase_if(pools, [](const std::unique_ptr<Pool>& pool) { return !pool->prefab; });
    for (auto& pool : pools) {
        if (pool->prefab.get() == &prefab) {
            pool->Prune();
            return pool.get();
        }
    }
    return nullptr;
}

Pool& FindOrMake(const engine::GameObject& prefab) {
    if (Pool* pool = Find(prefab)) {
        return *pool;
    }
    auto pool = std::make_unique<Pool>();
    pool->prefab = &prefab;
    Pools().push_back(std::move(pool));
    return *Pools().back();
}

engine::Transform* Holder(Pool& pool) {
    // Made on first need, and made again if the previous holder was destroyed.
    if (!pool.holder) {
        engine::GameObject* holder = engine::GameObject::Create("Pool: " + pool.prefab->name());
        holder->SetActive(false); // copies under it never wake while they wait
        pool.holder = holder;
    }
    return pool.holder->transform();
}

// A new waiting copy: made under the inactive holder, so none of its hooks run yet.
engine::GameObject* MakeCopy(Pool& pool) {
    engine::GameObject* copy = engine::Instantiate(*pool.prefab, Holder(pool));
    copy->SetName(pool.prefab->name());
    return copy;
}

} // namespace

void ObjectPool::CreatePool(const engine::GameObject& prefab, int initialSize) {
    // An existing pool is left as it is, whatever initialSize says, so filling it in advance must
    // come before the first Spawn. A size of zero or less makes an empty pool.
    if (Find(prefab)) {
        return;
    }
    Pool& pool = FindOrMake(prefab);
    for (int i = 0; i < initialSize; ++i) {
        pool.waiting.emplace_back(MakeCopy(pool));
    }
}

engine::GameObject* ObjectPool::Spawn(const engine::GameObject& prefab, engine::Transform* parent) {
    Pool& pool = FindOrMake(prefab);
    engine::GameObject* copy = nullptr;
    if (!pool.waiting.empty()) {
        // The lookup above has just pruned the list, so this handle is live. The copy returned
        // last goes out first.
        copy = pool.waiting.back().get();
        pool.waiting.pop_back();
    } else {
        copy = MakeCopy(pool);
    }
    engine::Transform* t = copy->transform();
    const engine::Transform* original = prefab.transform();
    t->SetParent(parent, false);
    // Undoes what the previous user did to the transform. Nothing else is reset here, so a copy's
    // components must restore their own state when reused.
    t->SetLocalPosition(original->localPosition());
    t->SetLocalRotation(original->localRotation());
    t->SetLocalScale(original->localScale());
    // Recorded before activation, so hooks triggered by SetActive already find the copy in use and
    // may even recycle it.
    pool.inUse.emplace_back(copy);
    copy->SetActive(true);
    return copy;
}

bool ObjectPool::Recycle(engine::GameObject& object) {
    // Walks the list directly instead of using Find, which would drop a pool without a prefab
    // before its copies could be matched. An object not in use, such as one recycled twice, gives
    // false.
    for (auto& pool : Pools()) {
        auto it =
            std::find_if(pool->inUse.begin(), pool->inUse.end(),
                         [&](const engine::Ref<engine::GameObject>& ref) { return ref.get() == &object; });
        if (it == pool->inUse.end()) {
            continue;
        }
        pool->inUse.erase(it);
        if (!pool->prefab) {
            // The template is gone: nothing will spawn this copy again.
            engine::Object::Destroy(&object);
            return true;
        }
        // Switched off itself, not merely through the holder, so the next Spawn can move and place
        // it while it sleeps and wake it last.
        object.SetActive(false);
        object.transform()->SetParent(Holder(*pool), false);
        pool->waiting.emplace_back(&object);
        return true;
    }
    return false;
}

void ObjectPool::RecycleAll(const engine::GameObject& prefab) {
    // Spawned returns a separate list, so Recycle can erase from inUse while this loop runs.
    for (engine::GameObject* copy : Spawned(prefab)) {
        Recycle(*copy);
    }
}

bool ObjectPool::IsSpawned(const engine::GameObject& object) {
    for (auto& pool : Pools()) {
        for (auto& ref : pool->inUse) {
            if (ref.get() == &object) {
                return true;
            }
        }
    }
    return false;
}

std::vector<engine::GameObject*> ObjectPool::Spawned(const engine::GameObject& prefab) {
    std::vector<engine::GameObject*> out;
    if (Pool* pool = Find(prefab)) {
        for (auto& ref : pool->inUse) {
            out.push_back(ref.get());
        }
    }
    return out;
}

int ObjectPool::CountWaiting(const engine::GameObject& prefab) {
    Pool* pool = Find(prefab);
    return pool ? static_cast<int>(pool->waiting.size()) : 0;
}

bool ObjectPool::HasPool(const engine::GameObject& prefab) {
    return Find(prefab) != nullptr;
}

void ObjectPool::Clear() {
    // Only the bookkeeping goes: copies in use stay in the scene, and Recycle no longer recognises
    // them.
    Pools().clear();
}

} // namespace game
