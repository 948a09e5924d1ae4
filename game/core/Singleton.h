#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// Base of single-instance components. A second instance created while one is registered destroys
// its whole object; the registered one stays.
template <class T> class Singleton : public engine::Behaviour {
public:
    // The registered instance; when none, the first active one in the loaded scenes (registered).
    static T* Instance() {
        if (!mInstance && engine::World::HasCurrent()) {
            mInstance = engine::World::Current().FindObjectOfType<T>();
        }
        return mInstance;
    }
    static bool HasInstance() { return mInstance != nullptr; }

    void Awake() override {
        if (mInstance && mInstance.get() != static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            return;
        }
        mInstance = static_cast<T*>(this);
    }
    void OnDestroy() override { Destroy(); }
    void Destroy() {
        if (mInstance.get() == static_cast<T*>(this)) {
            mInstance = nullptr;
        }
    }

protected:
    static inline engine::Ref<T> mInstance;
};

} // namespace game
