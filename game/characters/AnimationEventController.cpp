/*
 * Passes the number of each animation marker on to EventCallback. A marker that arrives while no
 * callback is set is dropped.
 */
#include "game/characters/AnimationEventController.h"

#include "engine/core/FieldVisitor.h"

namespace game {

void AnimationEventController::Reflect(engine::FieldVisitor& v) {
    v.Method("OnEventState", [this](int state) { OnEventState(state); });
}

void AnimationEventController::OnEventState(int state) {
    if (EventCallback) {
        EventCallback(state);
    }
}

} // namespace game
