#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the gameplay controller calls on the scene's music player (`MusicPlaylistManager` derives
// from it) when the level is won.
class MusicPlaylistBase : public engine::Behaviour {
public:
    virtual void PlayWinTrack() = 0;
};

} // namespace game
