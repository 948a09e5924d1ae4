/*
 * Schedules a single switch-off at start; the callback holds the object weakly, so one destroyed
 * before the delay ends is left alone.
 */
#include "game/mechanics/DisableObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace game {

void DisableObject::Reflect(engine::FieldVisitor& v) {
    v.Field("time", time);
}

void DisableObject::Start() {
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::DelayedCall(time, [self] {
        if (engine::GameObject* o = self.get())
            o->SetActive(false);
    });
}

} // namespace game
