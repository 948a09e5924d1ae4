/*
 * Turns a PCM clip into output samples at a variable pitch, blending linearly between neighbouring
 * frames. Start sets the clip and read position, Fill advances that position by the pitch for each
 * frame written, and WriteFrame does the blending. Once ended_ is set, Fill writes only silence
 * until the next Start.
 */
#include "audio/VoiceStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VoiceStream::Start(std::shared_ptr<const PcmBuffer> pcm, float pitch, bool loop) {
    pcm_ = std::move(pcm);
    position_ = 0;
    pitch_.store(pitch, std::memory_order_relaxed);
    loop_.store(loop, std::memory_order_relaxed);
    // Stored last with release order, so a thread that reads it through ended() also sees the clip
    // and position set above. A null or empty clip counts as ended from the start.
    ended_.store(!pcm_ || pcm_->frames() == 0, std::memory_order_release);
}

void VoiceStream::Release() {
    pcm_.reset();
    ended_.store(true, std::memory_order_release);
}

void VoiceStream::Fill(std::int16_t* out, int count) {
    int channels = pcm_ ? pcm_->channels : 1;
    int frames = count / channels;
    std::int64_t length = pcm_ ? pcm_->frames() : 0;
    int written = 0;
    while (written < frames && !ended()) {
        if (position_ >= double(length)) {
            if (!loop_.load(std::memory_order_relaxed) || length == 0) {
                ended_.store(true, std::memory_order_release);
                break;
            }
            // Carries the fraction over the seam: with 100 frames, position 100.5 becomes 0.5.
            position_ = std::fmod(position_, double(length));
        }
        auto frame = std::int64_t(position_);
        // The last frame blends towards frame 0 when looping, so the seam is smooth, and otherwise
        // towards itself, so nothing past the end is read.
        std::int64_t next =
            frame + 1 < length ? frame + 1 : (loop_.load(std::memory_order_relaxed) ? 0 : frame);
        WriteFrame(out + written * channels, frame, next, position_ - double(frame));
        position_ += pitch_.load(std::memory_order_relaxed);
        ++written;
    }
    // Covers the frames after the end and any samples left over when count is not a multiple of
    // the channels.
    std::fill(out + written * channels, out + count, std::int16_t(0));
}

void VoiceStream::WriteFrame(std::int16_t* out, std::int64_t frame, std::int64_t next,
                             double fraction) const {
    const std::int16_t* a = pcm_->samples.data() + frame * pcm_->channels;
    const std::int16_t* b = pcm_->samples.data() + next * pcm_->channels;
    for (int c = 0; c < pcm_->channels; ++c) {
        // At pitch 1 the fraction stays 0 and the samples pass through unchanged.
        out[c] = fraction == 0 ? a[c] : std::int16_t(std::lround(a[c] + (b[c] - a[c]) * fraction));
    }
}

} // namespace engine
