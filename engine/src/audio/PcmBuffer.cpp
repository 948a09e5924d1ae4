#include "audio/PcmBuffer.h"

#include "audio/MixerLibrary.h"

#include <SDL.h>

#include <cstring>
#include <mutex>

namespace engine {

bool PcmBuffer::DeviceFormat(int& frequency, int& channels) {
    // No device is open before the mixer library is: asking loads nothing.
    const MixerLibrary* mix = MixerLibrary::IfOpened();
    Uint16 format = 0;
    return mix && mix->QuerySpec(&frequency, &format, &channels) != 0;
}

std::shared_ptr<const PcmBuffer> PcmBuffer::Decode(const std::vector<std::uint8_t>& bytes,
                                                   std::string& error) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    const MixerLibrary* mix = MixerLibrary::IfOpened();
    if (!mix || mix->QuerySpec(&frequency, &format, &channels) == 0) {
        error = "no audio device is open";
        return nullptr;
    }
    if (format != AUDIO_S16SYS) {
        error = "the audio device does not mix 16-bit samples";
        return nullptr;
    }
    // SDL_mixer opens its decoders on first use with no lock of its own, and clips are decoded on
    // the main thread and on the workers that build scenes ahead: one decode at a time.
    static std::mutex decoding;
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard<std::mutex> lock(decoding);
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        chunk = source ? mix->LoadWAV_RW(source, 1) : nullptr;
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
    }
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->frequency = frequency;
    pcm->channels = channels;
    // Keep whole frames only: a partial frame at the end would shift the channels of a looping voice.
    size_t frameBytes = sizeof(std::int16_t) * size_t(channels);
    size_t frames = chunk->alen / frameBytes;
    pcm->samples.resize(frames * size_t(channels));
    if (frames > 0) {
        std::memcpy(pcm->samples.data(), chunk->abuf, frames * frameBytes);
    }
    mix->FreeChunk(chunk);
    return pcm;
}

} // namespace engine
