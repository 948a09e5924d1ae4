#include "game/effects/ParticleRecycler.h"

#include "engine/co/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

#include "game/effects/ObjectPool.h"

namespace game {

namespace {
engine::Co RecycleAfter(ParticleRecycler* recycler, float seconds) {
    co_await engine::Wait(seconds);
    recycler->SelfRecycle();
}
} // namespace

void ParticleRecycler::Reflect(engine::FieldVisitor& v) {
    v.Field("e", e);
    v.Field("eMat", eMat);
    v.Field("duration", duration);
    v.Method("Play", [this] { Play(); });
    v.Method("SelfRecycle", [this] { SelfRecycle(); });
}

// Every enable is a new use of a pooled copy, so each one schedules its own end; the timer stops
// with the object when it is recycled early.
void ParticleRecycler::OnEnable() {
    if (!enabledOnce_) {
        enabledOnce_ = true;
        if (duration == 0) {
            if (e) {
                duration = e->duration;
            } else {
                engine::Log::Error(
                    "ParticleRecycler on '{0}': no duration and no particle system (field 'e')", name());
            }
        }
    }
    StartCoroutine(RecycleAfter(this, duration));
}

void ParticleRecycler::Play() {
    if (!e) {
        return;
    }
    for (engine::ParticleSystem* system :
         e->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Play();
    }
}

void ParticleRecycler::SelfRecycle() {
    for (engine::ParticleSystem* system :
         gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        system->Stop(true);
    }
    if (!ObjectPool::Recycle(*gameObject())) {
        engine::Object::Destroy(gameObject());
    }
}

} // namespace game
