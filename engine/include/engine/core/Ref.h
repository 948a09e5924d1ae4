#pragma once

#include "engine/core/Object.h"

#include <memory>

namespace engine {

// A reference that reads as empty once its target is destroyed.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : cell_(object ? object->Cell() : nullptr) {}

    Object* object() const { return cell_ ? *cell_ : nullptr; }
    void Reset(const Object* object = nullptr) { cell_ = object ? object->Cell() : nullptr; }
    explicit operator bool() const { return object() != nullptr; }
    // Was set to an object that has since been destroyed (an unset reference is not expired).
    bool expired() const { return cell_ && !*cell_; }

private:
    std::shared_ptr<Object*> cell_;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : RefBase(target) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    Ref& operator=(const T* target) {
        Reset(target);
        return *this;
    }
    bool operator==(const T* other) const { return get() == other; }
};

} // namespace engine
