/*
 * Starts timed sequences for a behaviour, refusing when it has no object or the object is inactive
 * in the hierarchy.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

int Behaviour::StartCoroutine(Co co) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Timed sequence not started: {0} is inactive", name());
        return 0;
    }
    const int id = coroutines_.Start(std::move(co), name());
    // The sequence has already run to its first wait, so one that finished there may leave nothing
    // for the world to be told about.
    if (!coroutines_.Empty() && World::HasCurrent()) {
        World::Current().OnCoroutineStarted(*this);
    }
    return id;
}

} // namespace engine
