/*
 * Turns a sound file or a set of 16-bit samples into a clip whose rate, channel count and length
 * are known at once, and whose decoded samples are made for the open device. Load reads the header
 * through AudioFileInfo, while Create wraps its samples in an in-memory WAV file. Both then call
 * DeviceSamples if a device is open, so a clip that cannot be decoded is refused straight away.
 * DeviceSamples keeps one decoded buffer and goes back to the file or the in-memory bytes when the
 * device's format has changed.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include "audio/AudioFileInfo.h"
#include "audio/PcmBuffer.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    // One read of the whole file: byte by byte through a stream iterator takes many times longer,
    // and every clip's header is read at launch.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, which as a size_t would ask resize for an enormous buffer.
    if (size < 0) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// Low byte first whatever the machine's own order, as WAV needs: 0x1234 goes out as 34 12.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(tag[i]));
    }
}

// A 16-bit PCM WAV file holding the samples, so created clips decode through the same path as files.
std::vector<std::uint8_t> WavBytes(int frequency, int channels, const std::vector<std::int16_t>& samples) {
    // Two bytes a sample: 100 stereo frames are 200 samples, so 400 data bytes in a 444-byte file.
    auto dataSize = std::uint32_t(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, std::uint32_t(channels));
    Put32(out, std::uint32_t(frequency));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, std::uint32_t(frequency * channels * 2));
    Put16(out, std::uint32_t(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (std::int16_t s : samples) {
        Put16(out, std::uint16_t(s));
    }
    return out;
}

} // namespace

AudioClip::AudioClip(std::string path, std::string name, int frequency, int channels, std::int64_t frames)
    : path_(std::move(path)), name_(std::move(name)), frequency_(frequency), channels_(channels),
      frames_(frames) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(path, bytes)) {
        Log::Error("Audio clip not found: {0}", path);
        return nullptr;
    }
    std::string error;
    auto info = AudioFileInfo::Read(bytes, error);
    if (!info) {
        Log::Error("Audio clip {0}: {1}", path, error);
        return nullptr;
    }
    std::string name = std::filesystem::path(path).stem().string();
    std::shared_ptr<AudioClip> clip(new AudioClip(path, name, info->frequency, info->channels, info->frames));
    int frequency = 0;
    int channels = 0;
    // With no device open the clip stands on its header alone, and decoding waits for a later
    // DeviceSamples call.
    if (PcmBuffer::DeviceFormat(frequency, channels) && !clip->DeviceSamples()) {
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, int channels,
                                             const std::vector<std::int16_t>& samples) {
    // The channel range is tested before the remainder, which would otherwise divide by zero. A
    // remainder means the last frame lacks samples for some channels.
    if (frequency <= 0 || channels < 1 || channels > 8 || samples.size() % size_t(channels) != 0) {
        Log::Error("Audio clip {0}: cannot be made from {1} samples, {2} channels at {3} Hz", name,
                   samples.size(), channels, frequency);
        return nullptr;
    }
    auto frames = std::int64_t(samples.size() / size_t(channels));
    // The empty path makes DeviceSamples decode bytes_ instead of reading a file.
    std::shared_ptr<AudioClip> clip(new AudioClip("", std::move(name), frequency, channels, frames));
    clip->bytes_ = WavBytes(frequency, channels, samples);
    int deviceFrequency = 0;
    int deviceChannels = 0;
    if (PcmBuffer::DeviceFormat(deviceFrequency, deviceChannels) && !clip->DeviceSamples()) {
        return nullptr;
    }
    return clip;
}

float AudioClip::length() const {
    // Divided as double because a float holds whole numbers exactly only up to 16777216, about six
    // minutes of frames at 44100 Hz.
    return frequency_ > 0 ? float(double(frames_) / frequency_) : 0.0f;
}

std::shared_ptr<const PcmBuffer> AudioClip::DeviceSamples() const {
    int frequency = 0;
    int channels = 0;
    if (!PcmBuffer::DeviceFormat(frequency, channels)) {
        return nullptr;
    }
    if (pcm_ && pcm_->frequency == frequency && pcm_->channels == channels) {
        return pcm_;
    }
    // A failure is remembered with its device format, so playing a broken clip again neither
    // rereads the file nor repeats the error while that format lasts.
    if (failedFrequency_ == frequency && failedChannels_ == channels) {
        return nullptr;
    }
    // Only the clip's own hold is dropped; other holders of the shared buffer keep it alive.
    pcm_.reset();
    std::vector<std::uint8_t> fileBytes;
    const std::vector<std::uint8_t>* bytes = &bytes_;
    if (!path_.empty()) {
        if (!ReadFile(path_, fileBytes)) {
            Log::Error("Audio clip not found: {0}", path_);
            failedFrequency_ = frequency;
            failedChannels_ = channels;
            return nullptr;
        }
        bytes = &fileBytes;
    }
    std::string error;
    pcm_ = PcmBuffer::Decode(*bytes, error);
    if (!pcm_) {
        Log::Error("Audio clip {0}: {1}", label(), error);
        failedFrequency_ = frequency;
        failedChannels_ = channels;
    }
    return pcm_;
}

} // namespace engine
