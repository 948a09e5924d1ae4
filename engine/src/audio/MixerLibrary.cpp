#include "audio/MixerLibrary.h"

#include <SDL.h>

#include <atomic>
#include <mutex>

namespace engine {

namespace {

std::string& ErrorText() {
    static std::string text;
    return text;
}

std::atomic<const MixerLibrary*> opened{nullptr};

template <class F> bool Bind(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (out == nullptr && error.empty()) {
        error = std::string("SDL_mixer has no ") + name;
    }
    return out != nullptr;
}

} // namespace

bool MixerLibrary::Open(std::string& error) {
    void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
    if (library == nullptr) {
        error = std::string("SDL_mixer could not be opened: ") + SDL_GetError();
        return false;
    }
    bool ok = Bind(library, "Mix_Init", Init, error);
    ok = Bind(library, "Mix_Quit", Quit, error) && ok;
    ok = Bind(library, "Mix_OpenAudioDevice", OpenAudioDevice, error) && ok;
    ok = Bind(library, "Mix_CloseAudio", CloseAudio, error) && ok;
    ok = Bind(library, "Mix_QuerySpec", QuerySpec, error) && ok;
    ok = Bind(library, "Mix_AllocateChannels", AllocateChannels, error) && ok;
    ok = Bind(library, "Mix_ChannelFinished", ChannelFinished, error) && ok;
    ok = Bind(library, "Mix_HaltChannel", HaltChannel, error) && ok;
    ok = Bind(library, "Mix_Volume", Volume, error) && ok;
    ok = Bind(library, "Mix_Playing", Playing, error) && ok;
    ok = Bind(library, "Mix_PlayChannel", PlayChannel, error) && ok;
    ok = Bind(library, "Mix_Pause", Pause, error) && ok;
    ok = Bind(library, "Mix_Resume", Resume, error) && ok;
    ok = Bind(library, "Mix_RegisterEffect", RegisterEffect, error) && ok;
    ok = Bind(library, "Mix_UnregisterAllEffects", UnregisterAllEffects, error) && ok;
    ok = Bind(library, "Mix_QuickLoad_RAW", QuickLoad_RAW, error) && ok;
    ok = Bind(library, "Mix_LoadWAV_RW", LoadWAV_RW, error) && ok;
    ok = Bind(library, "Mix_FreeChunk", FreeChunk, error) && ok;
    return ok; // a half-bound library stays loaded: unloading it gains nothing
}

const MixerLibrary* MixerLibrary::Get() {
    static MixerLibrary library;
    static std::once_flag once;
    std::call_once(once, [] {
        if (library.Open(ErrorText())) {
            opened = &library;
        }
    });
    return opened;
}

const MixerLibrary* MixerLibrary::IfOpened() {
    return opened;
}

const std::string& MixerLibrary::error() {
    return ErrorText();
}

} // namespace engine
