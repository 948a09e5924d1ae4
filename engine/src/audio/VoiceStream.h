#pragma once

#include "audio/PcmBuffer.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// The samples one mixer channel plays: a clip read at a pitch, wrapping at its end while looping. The main
// thread starts and releases it while the channel is silent and may change pitch and loop at any time; the
// audio thread calls Fill from the channel's effect.
class VoiceStream {
public:
    // Main thread, channel silent.
    void Start(std::shared_ptr<const PcmBuffer> pcm, float pitch, bool loop);
    void Release();

    // Any thread.
    void SetPitch(float pitch) { pitch_.store(pitch, std::memory_order_relaxed); }
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    // The clip ran out; the rest of the stream is silence.
    bool ended() const { return ended_.load(std::memory_order_acquire); }

    // Audio thread: overwrites `count` interleaved samples in the PCM buffer's format.
    void Fill(std::int16_t* out, int count);

private:
    void WriteFrame(std::int16_t* out, std::int64_t frame, std::int64_t next, double fraction) const;

    std::shared_ptr<const PcmBuffer> pcm_;
    double position_ = 0; // in frames of pcm_; audio thread only once started
    std::atomic<float> pitch_{1};
    std::atomic<bool> loop_{false};
    std::atomic<bool> ended_{false};
};

} // namespace engine
