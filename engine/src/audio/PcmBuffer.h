#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A clip's samples decoded by SDL_mixer into the open device's format: interleaved signed 16-bit samples in
// native byte order, at the device's frequency and channel count.
struct PcmBuffer {
    int frequency = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::int64_t frames() const { return channels > 0 ? std::int64_t(samples.size()) / channels : 0; }

    // The open mixer device's frequency and channel count; false when no device is open.
    static bool DeviceFormat(int& frequency, int& channels);
    // Decodes WAV or Ogg bytes with SDL_mixer for the open device. Null, with `error` set, when no device is
    // open, the device does not mix 16-bit samples, or SDL_mixer cannot decode the bytes.
    static std::shared_ptr<const PcmBuffer> Decode(const std::vector<std::uint8_t>& bytes,
                                                   std::string& error);
};

} // namespace engine
