#pragma once

#include "Dsp.h"

namespace sfxgen {

// The instruments of the game's sound: tuned percussion and plucks, a soft pad and light drums.
enum class Instrument {
    Marimba,      // modal bar: partials 1 : 3.93 : 9.2, the upper ones dying fast, with a soft mallet thump
    Glockenspiel, // two-operator FM (1 : 3.5) whose index decays, so the bell-like shimmer fades to a pure
                  // tone
    Bell,         // FM 1 : 1.4, a rounder chime for dings and the alarm
    Pizzicato,    // Karplus-Strong plucked string, short and mellow
    Bass,         // sine with a little second and third harmonic, plucked envelope
    Pad,          // three detuned soft triangles, slow attack and release
    Kick,         // sine with a falling pitch
    Shaker,       // band-passed noise, very short
    Woodblock,    // two damped sines, a hollow knock
    Brush,        // a brushed snare: band-passed noise with a low body
};

// Renders one note: `freq` in Hz (percussion uses it as a tuning), held for `seconds` (plucked and struck
// instruments ring on by their own decay), `velocity` 0..1. The result includes the natural decay.
// `rng` provides the noise of mallets, plucks and drums.
Mono RenderNote(Instrument instrument, int rate, double freq, double seconds, double velocity, Rng& rng);

// Adds `note` at frame `start`, scaled by `gain`, panned with equal power (`pan` -1 left .. +1 right).
void MixNote(Stereo& out, std::size_t start, const Mono& note, double gain, double pan);
void MixNote(Mono& out, std::size_t start, const Mono& note, double gain);

} // namespace sfxgen
