#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include "game/core/InstanceSlot.h"

namespace game {

// Base of single-instance components. A second instance created while one is registered destroys
// its whole object; the registered one stays.
template <class T> class Singleton : public engine::Behaviour {
public:
    // The registered instance; when none, the first active one in the loaded scenes (registered).
    static T* Instance() {
        if (!mInstance && engine::World::HasCurrent()) {
            mInstance.Register(engine::World::Current().FindObjectOfType<T>());
        }
        return mInstance;
    }
    static bool HasInstance() { return mInstance.get() != nullptr; }

    void Awake() override {
        if (!mInstance.RegisterFirst(static_cast<T*>(this))) {
            engine::Object::Destroy(gameObject());
        }
    }
    void OnDestroy() override { Destroy(); }
    void Destroy() { mInstance.Release(static_cast<T*>(this)); }

protected:
    static inline InstanceSlot<T> mInstance;
};

} // namespace game
