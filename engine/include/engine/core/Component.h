#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

#include <string>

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
    size_t registryIndex_ = 0;
};

} // namespace engine
