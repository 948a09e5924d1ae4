#pragma once

#include "engine/core/Ref.h"

namespace game {

// The registered instance of a single-instance component, held as a static of that component
// (`static inline InstanceSlot<T> Instance;`). It reads like a pointer to T, and reads as empty
// once the registered instance is freed, so it never dangles.
template <class T> class InstanceSlot {
public:
    // Takes the slot: the newest instance wins (a scene reload makes the new one current before
    // the old one goes).
    void Register(T* self) { ref_ = self; }
    // Takes the slot unless another instance holds it; false then, and the caller is the duplicate.
    bool RegisterFirst(T* self) {
        if (ref_ && ref_.get() != self) {
            return false;
        }
        ref_ = self;
        return true;
    }
    // Empties the slot when `self` holds it; an older instance going leaves a newer one in place.
    // True when it was `self`'s.
    bool Release(const T* self) {
        if (!self || ref_.get() != self) {
            return false;
        }
        ref_ = nullptr;
        return true;
    }

    T* get() const { return ref_.get(); }
    operator T*() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    // Sets the slot directly (tests that stand a controller in without waking it).
    InstanceSlot& operator=(T* instance) {
        ref_ = instance;
        return *this;
    }

private:
    engine::Ref<T> ref_;
};

} // namespace game
