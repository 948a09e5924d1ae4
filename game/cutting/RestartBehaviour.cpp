/*
 * Exposes RestartScene by name through Reflect and loads the first scene, or logs an error and
 * does nothing when no scene manager exists.
 */
#include "game/cutting/RestartBehaviour.h"

#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"

namespace game {

void RestartBehaviour::Reflect(engine::FieldVisitor& v) {
    v.Method("RestartScene", [this] { RestartScene(); });
}

void RestartBehaviour::RestartScene() {
    if (!engine::SceneManager::Exists()) {
        engine::Log::Error("RestartBehaviour: no scene manager to load '{0}' with", kFirstScene);
        return;
    }
    engine::SceneManager::Get().LoadScene(kFirstScene);
}

} // namespace game
