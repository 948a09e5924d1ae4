/*
 * Builds sound files in memory for the audio tests and gives them a place on disk. WAV files are
 * written byte by byte, so a test can ask for unusual headers, while Ogg files go through the real
 * libvorbis encoder. Both carry the same generated tone, whose samples depend only on frame number
 * and frequency, so a file can be made again exactly.
 */
#include "SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

namespace engine::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Values stay within -0.5 to 0.5, so no sample format clips. Dividing the frame by the frequency
// keeps the tone at the same pitch at any sample rate.
double Tone(std::int64_t frame, int frequency) {
    return 0.5 * std::sin(2 * kPi * 440.0 * double(frame) / frequency);
}

// Writes the lowest byte first, as RIFF requires: 0xFFFE in two bytes becomes FE FF. Bits above
// the requested size are dropped, which is also how negative samples cast to unsigned keep their
// two's complement form.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(std::uint8_t(value >> (8 * i)));
    }
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(std::uint8_t(tag[i]));
    }
}

void PutSample(std::vector<std::uint8_t>& out, const WavSpec& spec, double value) {
    // Float samples take four bytes whatever bitsPerSample says, so a spec with this encoding must
    // set it to 32 for the header's block size to agree.
    if (spec.encoding == 3) {
        float f = float(value);
        std::uint32_t bits;
        // Copying the bytes is the well-defined way to read a float's bit pattern.
        std::memcpy(&bits, &f, 4);
        Put(out, bits, 4);
    } else if (spec.bitsPerSample == 8) {
        // Silence is 128, and the peak of 0.5 gives 128 + 64 = 192.
        Put(out, std::uint8_t(128 + std::lround(value * 127)), 1); // 8-bit PCM is unsigned
    } else {
        // For 16 bits the factor is 32767, so the peak of 0.5 rounds to 16384.
        auto scaled = std::int64_t(std::lround(value * double((1LL << (spec.bitsPerSample - 1)) - 1)));
        Put(out, std::uint64_t(scaled), spec.bitsPerSample / 8);
    }
}

} // namespace

std::vector<std::uint8_t> WavBytes(const WavSpec& spec) {
    // Bytes in one frame over all channels: 2 for 16-bit mono, 4 for 16-bit stereo.
    int blockAlign = spec.channels * spec.bitsPerSample / 8;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put(out, 0, 4); // patched below
    PutTag(out, "WAVE");
    if (spec.oddChunkFirst) {
        PutTag(out, "LIST");
        // The size counts the four letters and the single byte after them but not the pad, so a
        // reader must skip one byte more than it says to find the next chunk.
        Put(out, 5, 4);
        PutTag(out, "INFO");
        Put(out, 'x', 1);
        Put(out, 0, 1); // pad byte
    }
    PutTag(out, "fmt ");
    // The extended form adds a two-byte size field and 22 further bytes to the basic 16.
    Put(out, spec.extensible ? 40 : 16, 4);
    Put(out, spec.extensible ? 0xFFFE : spec.encoding, 2);
    Put(out, spec.channels, 2);
    Put(out, spec.frequency, 4);
    Put(out, std::uint64_t(spec.frequency) * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, spec.bitsPerSample, 2);
    if (spec.extensible) {
        Put(out, 22, 2);                         // extension size
        Put(out, spec.bitsPerSample, 2);         // valid bits
        // Front left and front right are bits 1 and 2, together 3; the front centre for mono is 4.
        Put(out, spec.channels == 2 ? 3 : 4, 4); // speaker mask
        Put(out, spec.encoding, 2);              // sub-format GUID: encoding, then the fixed tail
        for (std::uint8_t b :
             {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}) {
            out.push_back(b);
        }
    }
    // The count is written as given and need not match the frames in the data chunk.
    if (spec.factFrames >= 0) {
        PutTag(out, "fact");
        Put(out, 4, 4);
        Put(out, std::uint64_t(spec.factFrames), 4);
    }
    PutTag(out, "data");
    Put(out, std::uint64_t(spec.frames * blockAlign), 4);
    for (std::int64_t f = 0; f < spec.frames; ++f) {
        for (int c = 0; c < spec.channels; ++c) {
            PutSample(out, spec, Tone(f, spec.frequency));
        }
    }
    // The RIFF size leaves out its own tag and size field. With the default spec the file has 44 +
    // 8820 = 8864 bytes, so 8856 is stored.
    std::uint64_t riffSize = out.size() - 8;
    for (int i = 0; i < 4; ++i) {
        out[4 + i] = std::uint8_t(riffSize >> (8 * i));
    }
    return out;
}

std::vector<std::uint8_t> OggVorbisBytes(int frequency, int channels, std::int64_t frames) {
    std::vector<std::uint8_t> out;
    auto writePage = [&out](const ogg_page& page) {
        // The page points into memory owned by libogg that later calls reuse, so its bytes are
        // copied at once.
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, frequency, 0.1f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("libvorbis cannot encode this format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number is enough for a file with one stream and keeps the output repeatable.
    ogg_stream_init(&stream, 0x5eed);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out even if their page is not full, because Vorbis audio must
    // begin on a new page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }
    auto drain = [&] {
        // The encoder hands out a block only when it has gathered enough samples, so one write may
        // yield none or several. Pages are written here once they are full; the rest waits for the
        // final flush.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page);
                }
            }
        }
    };
    for (std::int64_t done = 0; done < frames;) {
        // 30000 frames, for example, go in as 29 pieces of 1024 and a last one of 304.
        int count = int(std::min<std::int64_t>(1024, frames - done));
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Counting from the start of the file keeps the wave continuous from one piece to
                // the next.
                buffer[c][i] = float(Tone(done + i, frequency));
            }
        }
        vorbis_analysis_wrote(&dsp, count);
        drain();
        done += count;
    }
    // Writing zero samples tells the encoder that the input is over. It then releases the
    // remaining blocks and marks the true end, so the decoded length matches the frames asked for.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(page);
    }
    // The block and the encoder state refer to the info, so the info is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A file that could not be opened also leaves the stream in a failed state, so this check
    // covers that case too.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

TempFolder::TempFolder() {
    static int counter = 0;
    // The process id separates test programs running at the same time, and the counter separates
    // folders within one program.
    path_ = std::filesystem::temp_directory_path() /
            ("audio_tests_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A process that ended early may have left a folder with the same name behind, so it is
    // emptied first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code the removal does not throw for file system errors; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace engine::test
