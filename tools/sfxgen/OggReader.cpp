/*
 * Decodes a Vorbis file into one float array per channel, appending block after block until the
 * decoder reports the end.
 */
#include "OggReader.h"

#include <vorbis/vorbisfile.h>

namespace sfxgen {

bool ReadOgg(const std::string& path, DecodedSound& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file, or unreadable";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = static_cast<int>(info->rate);
    out.channels.assign(static_cast<std::size_t>(info->channels), Mono());
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // Returns frames per channel, often fewer than asked for; pcm points into the decoder's
        // own buffers, so the samples are copied out before the next call.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0)
            break;
        if (n < 0) {
            // Frames decoded so far stay in out, so callers must go by the return value.
            ov_clear(&vf);
            error = "corrupt audio data";
            return false;
        }
        for (std::size_t c = 0; c < out.channels.size(); ++c)
            out.channels[c].insert(out.channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return true;
}

} // namespace sfxgen
