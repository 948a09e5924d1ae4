/*
 * Ties the three sound component types to the names that scene data uses, so each string must stay
 * equal to the name stored there.
 */
#include "game/sound/SoundComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/sound/MusicPlaylistManager.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"

namespace game {

void RegisterSoundComponents() {
    engine::ComponentRegistry::Register<SoundController>("SoundController");
    engine::ComponentRegistry::Register<SoundManager>("SoundManager");
    engine::ComponentRegistry::Register<MusicPlaylistManager>("MusicPlaylistManager");
}

} // namespace game
