#pragma once

namespace game {

// Registers SoundController, SoundManager and MusicPlaylistManager by name for scene data.
void RegisterSoundComponents();

} // namespace game
