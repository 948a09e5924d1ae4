#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

// How a test WAV file is laid out.
struct WavSpec {
    int frequency = 44100;
    int channels = 1;
    int bitsPerSample = 16;
    int encoding = 1;           // 1 PCM, 3 IEEE float, 6 A-law, 7 mu-law, 2 MS ADPCM (header only)
    bool extensible = false;    // WAVE_FORMAT_EXTENSIBLE header carrying `encoding` in its sub-format
    bool oddChunkFirst = false; // a "LIST" chunk of odd size (so padded) before "fmt "
    std::int64_t frames = 4410;
    std::int64_t factFrames = -1; // writes a "fact" chunk when >= 0
};

// A sine tone at 440 Hz, so decoders see real sound.
std::vector<std::uint8_t> WavBytes(const WavSpec& spec);
// An Ogg Vorbis file of `frames` frames of a tone, encoded with libvorbis.
std::vector<std::uint8_t> OggVorbisBytes(int frequency, int channels, std::int64_t frames);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh folder under the system's temporary folder, removed with its contents at the end of the test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace engine::test
