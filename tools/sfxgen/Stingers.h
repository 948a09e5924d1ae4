#pragma once

#include "Sequencer.h"

#include <vector>

namespace sfxgen {

// A short musical phrase that plays once, over the level music: "start_N" when a level begins, "win_N" and
// "lose_N" at its end. They play as playlists, one after another, so each is a complete phrase.
struct Stinger {
    Track track;
    double tailSeconds; // after the last bar, for the last notes and the room to fade
};

std::vector<Stinger> Stingers();

} // namespace sfxgen
