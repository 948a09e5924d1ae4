#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PcmBuffer;

// A sound read from a WAV file or an Ogg Vorbis file. Its length comes from the file's own headers, so it is
// the same whether the game runs with a sound device or silently. While a mixer device is open the samples
// are also decoded into the device's format: at load, or on first play when the device opened after the load.
// Clips are immutable once made; use them on the main thread.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "audio clip";

    // Reads the file at `path`. On failure logs "Audio clip not found: PATH" (unreadable file) or
    // "Audio clip PATH: REASON" (not a WAV or Ogg Vorbis file, or a file the mixer cannot decode) and returns
    // null.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    // A clip made from interleaved signed 16-bit samples (generated sounds, tests). Returns null after
    // logging when `frequency` is not positive, `channels` is not 1..8, or the sample count is not a whole
    // number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, int channels,
                                             const std::vector<std::int16_t>& samples);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; } // file name without folders and extension
    const std::string& path() const { return path_; } // empty for created clips
    float length() const;                             // seconds, at pitch 1
    int frequency() const { return frequency_; }      // sample rate of the source, in Hz
    int channels() const { return channels_; }
    std::int64_t samples() const { return frames_; } // sample frames (one sample per channel each)

private:
    friend class SdlMixerBackend;

    AudioClip(std::string path, std::string name, int frequency, int channels, std::int64_t frames);
    // The samples in the open mixer device's format, decoded now if needed; null when no device is open or
    // the clip cannot be decoded (reported once per device format).
    std::shared_ptr<const PcmBuffer> DeviceSamples() const;
    // The path for files, the name for created clips: what messages call the clip.
    const std::string& label() const { return path_.empty() ? name_ : path_; }

    std::string path_;
    std::string name_;
    int frequency_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::vector<std::uint8_t> bytes_; // source bytes of created clips; files are read again when decoded
    mutable std::shared_ptr<const PcmBuffer> pcm_;
    mutable int failedFrequency_ =
        0; // device format a decode last failed for, so the failure is reported once
    mutable int failedChannels_ = 0;
};

} // namespace engine
