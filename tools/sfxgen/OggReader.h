#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace sfxgen {

struct DecodedSound {
    int rate = 0;
    std::vector<Mono> channels;
    std::size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
};

// Decodes a whole Ogg Vorbis file with libvorbisfile. Returns false and fills `error` on failure.
bool ReadOgg(const std::string& path, DecodedSound& out, std::string& error);

} // namespace sfxgen
