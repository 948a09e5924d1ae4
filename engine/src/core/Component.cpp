/*
 * Answers a component's questions through its owning object, with fallbacks while it has none, and
 * sends enable changes through the world once the object is live.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static, so the returned reference stays valid for a component without an object.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

const char* Component::TypeName() const {
    return ComponentRegistry::NameOf(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
    if (!IsEnableable()) {
        return;
    }
    if (gameObject_ && gameObject_->IsLive() && World::HasCurrent()) {
        World::Current().SetEnabled(*this, enabled);
    } else {
        // No live object means nobody to notify, so the flag is simply stored.
        enabled_ = enabled;
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

} // namespace engine
