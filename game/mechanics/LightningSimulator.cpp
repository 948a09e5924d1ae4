/*
 * Runs one endless coroutine that waits a random delay and then switches the list to one visible
 * object. An empty list ends the coroutine at once, and Flash checks again because it can be
 * called from outside.
 */
#include "game/mechanics/LightningSimulator.h"

#include "engine/co/Wait.h"
#include "engine/core/Random.h"

namespace game {

void LightningSimulator::Reflect(engine::FieldVisitor& v) {
    v.Field("lightningObjects", lightningObjects);
    v.Field("minToggleDelay", minToggleDelay);
    v.Field("maxToggleDelay", maxToggleDelay);
}

void LightningSimulator::Start() {
    StartCoroutine(Flicker());
}

engine::Co LightningSimulator::Flicker() {
    if (lightningObjects.empty())
        co_return;
    for (;;) {
        co_await engine::Wait(engine::Random::Range(minToggleDelay, maxToggleDelay));
        Flash();
    }
}

void LightningSimulator::Flash() {
    if (lightningObjects.empty())
        return;
    // The upper bound is exclusive: three objects give 0, 1 or 2.
    auto chosen = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lightningObjects.size())));
    for (size_t i = 0; i < lightningObjects.size(); ++i) {
        if (lightningObjects[i])
            lightningObjects[i]->SetActive(i == chosen);
    }
}

} // namespace game
