#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace sfxgen {

// Encodes `channels` (all the same length) to an Ogg Vorbis file at VBR `quality` (-0.1 .. 1). The stream
// serial number is fixed and the encoder has no randomness, so the same samples always give the same bytes.
// Returns false and fills `error` when the encoder cannot be set up or the file cannot be written.
bool WriteOgg(const std::string& path, int rate, const std::vector<Mono>& channels, float quality,
              std::string& error);

} // namespace sfxgen
