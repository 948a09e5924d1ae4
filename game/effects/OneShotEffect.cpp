/*
 * Starts and stops particle effects in one of two ways, chosen by whether the effect's object
 * carries a ParticleRecycler. With one, Play starts a copy from ObjectPool beside the template;
 * without one, it starts the object's own systems. Stop covers both cases: it halts the object
 * itself, then the copies that the pool lists as in use.
 */
#include "game/effects/OneShotEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

#include "game/effects/ObjectPool.h"
#include "game/effects/ParticleRecycler.h"

namespace game {

namespace {
void StopAll(engine::GameObject& object, bool clearParticles) {
    for (engine::ParticleSystem* system : object.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Stop(clearParticles);
    }
}
} // namespace

engine::GameObject* OneShotEffect::Play(engine::ParticleSystem& effect, std::optional<glm::vec3> at) {
    engine::GameObject& object = *effect.gameObject();
    if (!object.GetComponent<ParticleRecycler>()) {
        if (at) {
            object.transform()->SetPosition(*at);
        }
        for (engine::ParticleSystem* system : object.GetComponentsInChildren<engine::ParticleSystem>(true)) {
            system->Play();
        }
        return &object;
    }
    engine::GameObject* copy = ObjectPool::Spawn(object, object.transform()->parent());
    // Has to follow Spawn, which sets the template's local position, and precede Play, so that
    // particles start at the new place.
    if (at) {
        copy->transform()->SetPosition(*at);
    }
    if (auto* recycler = copy->GetComponent<ParticleRecycler>()) {
        recycler->Play();
    }
    return copy;
}

void OneShotEffect::Stop(engine::ParticleSystem& effect, bool clearParticles) {
    engine::GameObject& object = *effect.gameObject();
    StopAll(object, clearParticles);
    for (engine::GameObject* copy : ObjectPool::Spawned(object)) {
        auto* recycler = copy->GetComponent<ParticleRecycler>();
        if (clearParticles && recycler) {
            // SelfRecycle takes the copy out of use during the loop, which is fine because Spawned
            // returned its own list.
            recycler->SelfRecycle();
        } else {
            StopAll(*copy, false);
        }
    }
}

} // namespace game
