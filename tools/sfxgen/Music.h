#pragma once

#include "Sequencer.h"

#include <vector>

namespace sfxgen {

// The background music, each in its own key and tempo: "menu" (F major, 84 bpm, calm), "level1" (C major,
// 105 bpm), "level2" (G major, 126 bpm), "level3" (E-flat major, 100 bpm, shuffled).
std::vector<Track> MusicTracks();

} // namespace sfxgen
