#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

int Behaviour::StartCoroutine(Co co) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Error("Timed sequence not started: {0} is inactive", name());
        return 0;
    }
    return coroutines_.Start(std::move(co), name());
}

} // namespace engine
