#include "game/splash/DontDestroyController.h"

#include "engine/core/GameObject.h"

namespace game {

void DontDestroyController::Awake() {
    if (!Instance.RegisterFirst(this)) {
        // Deactivating first keeps the other controllers of this duplicate from waking at all.
        gameObject()->SetActive(false);
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
}

} // namespace game
