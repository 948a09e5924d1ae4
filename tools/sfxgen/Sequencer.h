#pragma once

#include "Voices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sfxgen {

// One note of a track, placed in beats from the start of the loop.
struct Note {
    double beat = 0;
    double beats = 1; // held length
    Instrument instrument = Instrument::Marimba;
    double midi = 60; // pitch; percussion uses it as a tuning
    double velocity = 0.8;
    double pan = 0; // -1 left .. +1 right
    double gain = 1;
};

// A piece of music: tempo, length in bars, its notes and its room. Tempos are chosen so a beat is a whole
// number of frames at 44.1 kHz, which makes a loop an exact number of bars.
struct Track {
    std::string name;
    int bpm = 100;
    int beatsPerBar = 4;
    int bars = 8;
    double swing = 0; // off-beat eighths are late by this fraction of a beat (1/6 is a light shuffle)
    double reverbWet = 0.25;
    double reverbSize = 0.5;
    std::uint64_t seed = 1; // for the noise of plucks and drums
    std::vector<Note> notes;

    double FramesPerBeat(int rate) const { return rate * 60.0 / bpm; }
    std::size_t LoopFrames(int rate) const;
    double Seconds() const { return bars * beatsPerBar * 60.0 / bpm; }
};

// Renders a looping track: notes that ring past the end, and the reverb they leave, sound again at the
// start, so the file is exactly `track.LoopFrames(rate)` long and its end runs straight into its start.
Stereo RenderLoop(const Track& track, int rate);
// Renders a one-shot piece (a stinger): the notes, then `tailSeconds` for the last notes and the room to die.
Stereo RenderOnce(const Track& track, int rate, double tailSeconds);

} // namespace sfxgen
