/*
 * Forwards destroy and persistence requests to the current World, choosing the GameObject or
 * Component overload by the object's runtime type.
 */
#include "engine/core/Object.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !World::HasCurrent()) {
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        World::Current().Destroy(*go, delaySeconds);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        World::Current().Destroy(*c, delaySeconds);
    }
}

void Object::DestroyImmediate(Object* object) {
    // The cast yields null for a component or a null pointer, so both fall through to Destroy,
    // which ignores null.
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        World::Current().DestroyImmediate(*go);
    } else {
        Destroy(object);
    }
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object) {
        World::Current().MoveToPersistent(*object);
    }
}

} // namespace engine
