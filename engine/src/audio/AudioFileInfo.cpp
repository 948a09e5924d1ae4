/*
 * Finds a sound file's rate, channel count and frame count by walking its WAV chunks or Ogg pages.
 * Read picks the parser from the first four bytes, and the parser then steps from block to block
 * by the sizes the file states. The small integer readers do not check bounds, so their callers
 * first make sure the bytes exist. Failure returns nullopt with error set; success leaves error
 * untouched.
 */
#include "audio/AudioFileInfo.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian: the bytes 44 AC read as 0xAC44, which is 44100. Both at and at + 1 must lie
// inside b.
std::uint32_t U16(const Bytes& b, size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}
std::uint32_t U32(const Bytes& b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}
std::uint64_t U64(const Bytes& b, size_t at) {
    return std::uint64_t(U32(b, at)) | std::uint64_t(U32(b, at + 4)) << 32;
}
// The length test runs before memcmp, so a tag that would pass the end is just no match.
bool Tag(const Bytes& b, size_t at, const char* tag, size_t length) {
    return at + length <= b.size() && std::memcmp(b.data() + at, tag, length) == 0;
}

constexpr std::uint32_t kWavePcm = 0x0001;
constexpr std::uint32_t kWaveFloat = 0x0003;
constexpr std::uint32_t kWaveALaw = 0x0006;
constexpr std::uint32_t kWaveMuLaw = 0x0007;
constexpr std::uint32_t kWaveExtensible = 0xFFFE;

struct WavFormat {
    std::uint32_t encoding = 0;
    int channels = 0;
    int frequency = 0;
    // Bytes in one frame, all channels together: 4 for 16-bit stereo.
    std::uint32_t blockAlign = 0;
};

// The size passed in is what is really present, not what the chunk claims, so the length tests
// here keep the reads inside b.
std::optional<WavFormat> ReadWavFormat(const Bytes& b, size_t body, std::uint32_t size, std::string& error) {
    if (size < 16) {
        error = "\"fmt \" chunk too short";
        return std::nullopt;
    }
    WavFormat f;
    f.encoding = U16(b, body);
    f.channels = int(U16(b, body + 2));
    f.frequency = int(U32(b, body + 4));
    f.blockAlign = U16(b, body + 12);
    // The extensible header carries the real encoding in the first two bytes of its sub-format GUID.
    if (f.encoding == kWaveExtensible && size >= 40) {
        // The sub-format follows 16 basic bytes, a 2-byte extension size, 2 bytes of valid bits
        // and a 4-byte channel mask: 24 in all.
        f.encoding = U16(b, body + 24);
    }
    // A rate above 2147483647 turns negative in the cast and is refused here as well. A zero block
    // size must not pass, since ReadWav divides by it.
    if (f.channels <= 0 || f.frequency <= 0 || f.blockAlign == 0) {
        error = "\"fmt \" chunk has no channels, no sample rate or no block size";
        return std::nullopt;
    }
    return f;
}

// In these encodings a frame has a fixed byte size, so the data size alone gives the frame count.
bool Uncompressed(std::uint32_t encoding) {
    return encoding == kWavePcm || encoding == kWaveFloat || encoding == kWaveALaw || encoding == kWaveMuLaw;
}

} // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const Bytes& bytes, std::string& error) {
    if (Tag(bytes, 0, "RIFF", 4)) {
        return ReadWav(bytes, error);
    }
    if (Tag(bytes, 0, "OggS", 4)) {
        return ReadOgg(bytes, error);
    }
    error = "not a WAV or Ogg Vorbis file";
    return std::nullopt;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadWav(const Bytes& b, std::string& error) {
    if (!Tag(b, 0, "RIFF", 4) || !Tag(b, 8, "WAVE", 4)) {
        error = "not a WAV file";
        return std::nullopt;
    }
    std::optional<WavFormat> format;
    std::optional<std::uint64_t> dataBytes;
    std::optional<std::uint32_t> factFrames;
    // Starts after "RIFF", the file size and "WAVE". The whole list is walked before anything is
    // computed, so the chunks may come in any order; of repeated ones the last counts.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        // A streamed or cut-off file may claim more than it holds; the mixer plays what is there.
        std::uint32_t present = std::uint32_t(std::min<std::uint64_t>(size, b.size() - body));
        if (Tag(b, at, "fmt ", 4)) {
            format = ReadWavFormat(b, body, present, error);
            if (!format) {
                return std::nullopt;
            }
        } else if (Tag(b, at, "fact", 4) && present >= 4) {
            factFrames = U32(b, body);
        } else if (Tag(b, at, "data", 4)) {
            dataBytes = present;
        }
        // Moves by the claimed size, so a chunk reaching past the end finishes the loop. A size of
        // 5 advances 6 bytes.
        at = body + std::uint64_t(size) + (size & 1); // chunks are padded to even sizes
    }
    if (!format) {
        error = "no \"fmt \" chunk";
        return std::nullopt;
    }
    if (!dataBytes) {
        error = "no \"data\" chunk";
        return std::nullopt;
    }
    AudioFileInfo info{format->frequency, format->channels, 0};
    if (Uncompressed(format->encoding)) {
        // Division drops a partial last frame: 1002 bytes at 4 a frame are 250 frames.
        info.frames = std::int64_t(*dataBytes / format->blockAlign);
    } else if (factFrames) {
        info.frames = *factFrames;
    } else {
        error = "compressed WAV encoding " + std::to_string(format->encoding) + " without a \"fact\" chunk";
        return std::nullopt;
    }
    return info;
}

std::optional<AudioFileInfo> AudioFileInfo::ReadOgg(const Bytes& b, std::string& error) {
    constexpr size_t kPageHeader = 27;
    // All bits set marks a page on which no packet ends, so it carries no position.
    constexpr std::uint64_t kNoGranule = ~std::uint64_t(0);
    std::optional<std::uint32_t> serial;
    AudioFileInfo info;
    std::uint64_t lastGranule = 0;
    for (size_t at = 0; at < b.size();) {
        if (!Tag(b, at, "OggS", 4)) {
            error = "no Ogg page at byte " + std::to_string(at);
            return std::nullopt;
        }
        // The first test guards the read of byte 26, the number of segment sizes after the fixed
        // header; the second makes sure those sizes are present too.
        if (at + kPageHeader > b.size() || at + kPageHeader + b[at + 26] > b.size()) {
            error = "truncated Ogg page at byte " + std::to_string(at);
            return std::nullopt;
        }
        size_t segments = b[at + 26];
        size_t body = at + kPageHeader + segments;
        // The body length is the sum of the segment sizes: 255, 255 and 10 make 520 bytes.
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i) {
            bodySize += b[at + kPageHeader + i];
        }
        if (body + bodySize > b.size()) {
            error = "truncated Ogg page at byte " + std::to_string(at);
            return std::nullopt;
        }
        bool firstPage = (b[at + 5] & 0x02) != 0;
        std::uint32_t pageSerial = U32(b, at + 14);
        std::uint64_t granule = U64(b, at + 6);
        // Identification header: packet type 1, "vorbis", version (4), channels (1), sample rate (4).
        if (!serial && firstPage && bodySize >= 16 && Tag(b, body, "\x01vorbis", 7)) {
            serial = pageSerial;
            info.channels = b[body + 11];
            info.frequency = int(U32(b, body + 12));
        } else if (serial && pageSerial == *serial && granule != kNoGranule) {
            // Later pages overwrite this, so the stream's last position remains, which in Vorbis
            // counts frames.
            lastGranule = granule;
        }
        at = body + bodySize;
    }
    if (!serial) {
        error = "no Vorbis stream in the Ogg file";
        return std::nullopt;
    }
    if (info.channels <= 0 || info.frequency <= 0) {
        error = "Vorbis header has no channels or no sample rate";
        return std::nullopt;
    }
    info.frames = std::int64_t(lastGranule);
    return info;
}

} // namespace engine
