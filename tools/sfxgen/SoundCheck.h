#pragma once

#include "Catalogue.h"

#include <string>
#include <vector>

namespace sfxgen {

// What the check measured in one file, and what it found wrong.
struct SoundReport {
    std::string path;
    double seconds = 0;       // decoded length
    double engineSeconds = 0; // AudioClip::length()
    int rate = 0;
    int channels = 0;
    std::size_t bytes = 0;
    double peakDb = -200;
    double rmsDb = -200;
    double dc = 0;           // largest channel mean
    double highShare = 0;    // share of the energy above 8 kHz
    std::size_t clipped = 0; // samples at full scale
    double loopJump = 0;     // looping sounds: |first - last| sample, in the channel nearest its limit
    double loopLimit = 0;    // 1.5 times the largest step between neighbours within 5 ms of the seam
    std::vector<std::string> problems;
};

// Loads `file` with the engine's AudioClip (length, rate, channels as the game sees them), decodes it, and
// measures it against `spec`.
SoundReport CheckSound(const SoundSpec& spec, const std::string& file);

// Checks every sound of the catalogue under `dir` and prints a table; returns the number of failed files.
int CheckAll(const std::string& dir);

} // namespace sfxgen
