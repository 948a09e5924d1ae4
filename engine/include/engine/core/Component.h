#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collision2D;
class Collider2D;
struct PointerEventData;

// A piece of behaviour or data on a GameObject. Hooks run on the main thread in the order
// documented in docs/lifecycle.md.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    // The registered type name ("SpriteRenderer"); "Component" when the type was never registered.
    const char* TypeName() const;

    template <class T> T* GetComponent() const;

    // Components that can be switched off (Behaviour) say so; others are always enabled.
    virtual bool IsEnableable() const { return false; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in its hierarchy.
    bool isActiveAndEnabled() const;
    // Where this live component stands in load order (docs/lifecycle.md): a smaller number became
    // live earlier. Comparable only between live components of one world.
    size_t loadOrder() const { return registryIndex_; }

    // The one list of this component's data fields and bindable methods.
    virtual void Reflect(FieldVisitor&) {}

    // Hooks. Awake: once, when the object is first active. OnEnable/OnDisable: follow the enabled
    // flag and the hierarchy's active state. Start: once, before the first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // 2D physics hooks, on both objects' components.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}

    // Pointer hooks for objects with a 2D collider (the UI uses the event system's handlers).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}

    // The application lost the player's attention (its window lost the focus, a phone sent it to
    // the background: true) or got it back (false). Active, enabled components hear it.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // The component's timed sequences, if it can run any (Behaviour).
    virtual class CoroutineRunner* Coroutines() { return nullptr; }

    // The per-frame hooks, as bits of hooks(): the frame loops visit a component only for the
    // hooks its class overrides.
    enum FrameHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kEveryFrameHook = 7 };
    // A component whose concrete type was not known where it was made counts as having them all.
    uint8_t hooks() const { return hooks_; }
    template <class T> static constexpr uint8_t HooksOf();
    // Every creation path that knows the type makes components here, so they carry their hooks.
    template <class T> static std::unique_ptr<T> Make();

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false; // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool registered_ = false;
    bool ticking_ = false; // in the World's list of components with running timed sequences
    uint8_t hooks_ = kEveryFrameHook;
    size_t registryIndex_ = 0;
    size_t hookIndex_[3] = {}; // the slot in each of the World's per-hook lists
};

// A hook is T's own unless &T::Hook is Component's empty default. One that T or a base between
// declares counts, even when it calls Component's; so does a private one (the requirement fails).
template <class T> constexpr uint8_t Component::HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Empty = void (Component::*)();
    constexpr bool fixed = requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), Empty>;
    };
    constexpr bool update = requires {
        requires std::is_same_v<decltype(&T::Update), Empty>;
    };
    constexpr bool late = requires {
        requires std::is_same_v<decltype(&T::LateUpdate), Empty>;
    };
    return (fixed ? 0 : kFixedUpdate) | (update ? 0 : kUpdate) | (late ? 0 : kLateUpdate);
}

template <class T> std::unique_ptr<T> Component::Make() {
    auto made = std::make_unique<T>();
    static_cast<Component&>(*made).hooks_ = HooksOf<T>();
    return made;
}

} // namespace engine
