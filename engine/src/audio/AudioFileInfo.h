#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a sound file's headers say about its samples, read without decoding them and without a sound device.
// WAV: the "fmt " and "data" chunks (and "fact" for compressed encodings). Ogg Vorbis: the identification
// header of the first Vorbis stream for the rate, and its last page's granule position for the frame count.
struct AudioFileInfo {
    int frequency = 0;
    int channels = 0;
    std::int64_t frames = 0;

    // Null with `error` set (a sentence fragment, e.g. "no \"data\" chunk") when the bytes are not a WAV or
    // Ogg Vorbis file whose length can be read.
    static std::optional<AudioFileInfo> Read(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::optional<AudioFileInfo> ReadWav(const std::vector<std::uint8_t>& bytes, std::string& error);
    static std::optional<AudioFileInfo> ReadOgg(const std::vector<std::uint8_t>& bytes, std::string& error);
};

} // namespace engine
