/*
 * Ties the two quiz component types to the string names under which the component registry knows
 * them, in one call.
 */
#include "game/quiz/QuizComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/quiz/ActionPoints.h"
#include "game/quiz/VideoLevelController.h"

namespace game {

void RegisterQuizComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ActionPoints>("ActionPoints");
    ComponentRegistry::Register<VideoLevelController>("VideoLevelController");
}

} // namespace game
