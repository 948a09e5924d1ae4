#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// SDL_mixer, opened when the game first opens a real audio device rather than at launch: the
// library and the codecs and sound servers it brings (about twenty more) cost every run of the
// game some milliseconds to load, and headless plays without --sound never mix a sample.
class MixerLibrary {
public:
    // The library, opened once per process; null when it cannot be opened (error() says why).
    static const MixerLibrary* Get();
    // The library if Get() has opened it, else null: asking whether a device is open loads nothing.
    static const MixerLibrary* IfOpened();
    static const std::string& error();

    int (*Init)(int) = nullptr;
    void (*Quit)() = nullptr;
    int (*OpenAudioDevice)(int, Uint16, int, int, const char*, int) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int*, Uint16*, int*) = nullptr;
    int (*AllocateChannels)(int) = nullptr;
    void (*ChannelFinished)(void (*)(int)) = nullptr;
    int (*HaltChannel)(int) = nullptr;
    int (*Volume)(int, int) = nullptr;
    int (*Playing)(int) = nullptr;
    int (*PlayChannel)(int, Mix_Chunk*, int) = nullptr;
    void (*Pause)(int) = nullptr;
    void (*Resume)(int) = nullptr;
    int (*RegisterEffect)(int, Mix_EffectFunc_t, Mix_EffectDone_t, void*) = nullptr;
    int (*UnregisterAllEffects)(int) = nullptr;
    Mix_Chunk* (*QuickLoad_RAW)(Uint8*, Uint32) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
    void (*FreeChunk)(Mix_Chunk*) = nullptr;

private:
    template <class L> friend class OpenedOnce;
    bool Open(std::string& error);
};

} // namespace engine
