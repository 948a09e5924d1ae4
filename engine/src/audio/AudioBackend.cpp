/*
 * Chooses between real and silent sound and owns the backend in use. Create falls back to silence
 * when the mixer cannot open, and Current fills an empty slot with a silent backend.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& CurrentSlot() {
    static std::unique_ptr<AudioBackend> current;
    return current;
}
} // namespace

std::unique_ptr<AudioBackend> AudioBackend::Create(bool wantSound) {
    if (wantSound) {
        if (auto mixer = SdlMixerBackend::Open()) {
            return mixer;
        }
        Log::Error("Audio: playing silently");
    }
    return std::make_unique<SilentBackend>();
}

AudioBackend& AudioBackend::Current() {
    auto& current = CurrentSlot();
    if (!current) {
        current = std::make_unique<SilentBackend>();
    }
    return *current;
}

// The slot owns the backend, so references taken from Current() end here.
void AudioBackend::SetCurrent(std::unique_ptr<AudioBackend> backend) {
    // The old backend goes first, so a mixer being replaced by another has closed the device.
    CurrentSlot().reset();
    CurrentSlot() = std::move(backend);
}

VoiceId AudioBackend::NextVoiceId() {
    // Atomic, so threads never share an id; relaxed order is enough for uniqueness.
    static std::atomic<VoiceId> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

float AudioBackend::ClampVolume(float volume) {
    // NaN fails the comparison and becomes 0.
    return volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
}

float AudioBackend::ClampPitch(float pitch) {
    // Only NaN differs from itself, and clamp would let it through.
    if (!(pitch == pitch)) {
        return 1;
    }
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

} // namespace engine
