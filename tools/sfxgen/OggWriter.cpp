/*
 * Encodes float channels to an Ogg Vorbis file, block by block. WriteOgg sets up the encoder,
 * writes the three header packets, then feeds in samples and calls Drain after each block to move
 * finished packets into pages on disk. The Encoder object holds the libvorbis and libogg state for
 * one file and releases it on whichever path WriteOgg returns.
 */
#include "OggWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vorbis/vorbisenc.h>

namespace sfxgen {

namespace {

constexpr int kSerial = 0x53465847; // "SFXG"
constexpr std::size_t kBlock = 1024;

// Owns C structs that point at one another (dsp at info, block at dsp), so it must not be copied
// or moved.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised. A refused format returns before that, and
    // the destructor must then clear only comment and info.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            // Teardown runs in reverse order of setup: the block belongs to dsp, and dsp uses
            // info.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

bool WritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) ==
               static_cast<std::size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) ==
               static_cast<std::size_t>(page.body_len);
}

// Moves every finished block out of the encoder into pages on disk.
bool Drain(Encoder& e, std::FILE* file) {
    ogg_packet packet;
    ogg_page page;
    // Three nested queues: a block yields packets through the bitrate manager, and packets gather
    // in the stream until a page is full. A partly filled page stays in the stream for a later
    // call.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page))
                if (!WritePage(file, page))
                    return false;
        }
    }
    return true;
}

} // namespace

bool WriteOgg(const std::string& path, int rate, const std::vector<Mono>& channels, float quality,
              std::string& error) {
    Encoder e;
    const int count = static_cast<int>(channels.size());
    if (vorbis_encode_init_vbr(&e.info, count, rate, quality) != 0) {
        error = "the Vorbis encoder refused the format";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "ENCODER", "sfxgen");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kSerial);
    e.dspReady = true;

    // Opened only after the encoder has accepted the format, so a refused format does not truncate
    // an existing file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot write the file";
        return false;
    }
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    ogg_page page;
    // The headers get pages of their own, so audio starts on a fresh page, as the format asks.
    while (ogg_stream_flush(&e.stream, &page))
        if (!WritePage(file.get(), page))
            return error = "write failed", false;

    const std::size_t frames = channels.empty() ? 0 : channels[0].size();
    // The last block may be short: 2500 frames go in as 1024, 1024 and 452.
    for (std::size_t at = 0; at < frames; at += kBlock) {
        const std::size_t n = std::min(kBlock, frames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (int c = 0; c < count; ++c)
            std::copy_n(channels[std::size_t(c)].begin() + long(at), n, buffer[c]);
        // Tells the encoder how many frames of the buffer were really filled; without this call it
        // would not take them in.
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        if (!Drain(e, file.get()))
            return error = "write failed", false;
    }
    // Zero frames marks the end of the stream, which lets the encoder release its last blocks and
    // flag the final packet.
    vorbis_analysis_wrote(&e.dsp, 0);
    if (!Drain(e, file.get()))
        return error = "write failed", false;
    // Drain leaves a page that is not yet full, so the rest has to be forced out.
    while (ogg_stream_flush(&e.stream, &page))
        if (!WritePage(file.get(), page))
            return error = "write failed", false;
    return true;
}

} // namespace sfxgen
