#pragma once

#include <string>

namespace sfxgen {

// Mixes the moments of the game in which several sounds play at once, as the game's mixer sums them
// (each voice times its source volume, mono played on both sides, clamped at full scale), and prints each
// layer's level against the music under it. A moment fails when the sum comes within 1 dB of full scale,
// or a layer stands out from the music by more than its kind allows. Returns the number of failed moments.
int CheckMix(const std::string& dir);

} // namespace sfxgen
