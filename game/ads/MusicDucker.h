#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

// Lowers the game's music while a full-screen ad plays and puts it back exactly after: the sound
// controller's music source, the sound manager's two background sources and the level playlists'
// sources. Their volumes belong to the sound system (its fades, the player's music setting), so the
// ducker keeps, for each source, the volume the game means it to have and writes only a fraction
// of it; a volume the game writes while ducked becomes the one to put back. The player's settings
// are never touched.
class MusicDucker {
public:
    static constexpr float kFraction = 0.25f;

    // Starts the duck, and each frame while it lasts follows the game's own changes and newly
    // loaded music sources.
    void Duck();
    void Restore();
    bool ducking() const { return ducking_; }

private:
    struct Ducked {
        engine::Ref<engine::AudioSource> source;
        float meant;   // the volume the game wants
        float written; // what the ducker last wrote
    };
    static std::vector<engine::AudioSource*> MusicSources();
    void Hold(engine::AudioSource& source);

    std::vector<Ducked> ducked_;
    bool ducking_ = false;
};

} // namespace game
