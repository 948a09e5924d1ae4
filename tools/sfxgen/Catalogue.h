#pragma once

#include "Dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace sfxgen {

enum class SoundKind { Effect, Stinger, Music };

// One file of the game's sound and what it must be like: the generator renders it, the check holds the
// file on disk against it.
struct SoundSpec {
    std::string path; // relative to the audio folder, e.g. "sfx/click.ogg"
    SoundKind kind = SoundKind::Effect;
    int rate = 22050;
    int channels = 1;
    bool loops = false; // played looping: its end must run into its start without a step
    double minSeconds = 0;
    double maxSeconds = 0.6;
    double peakDb = -6;                        // the level it is normalised to
    double maxHighShare = 0.02;                // most of the energy allowed above 8 kHz
    std::size_t exactFrames = 0;               // music: the whole number of bars it must last (0: not fixed)
    float quality = 0.4f;                      // Vorbis VBR quality
    std::function<std::vector<Mono>()> render; // the samples, before the level is set
};

std::vector<SoundSpec> Catalogue();

} // namespace sfxgen
