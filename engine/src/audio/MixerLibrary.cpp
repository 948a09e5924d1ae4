/*
 * Loads SDL_mixer at run time and fills the function pointers through which the audio code calls
 * it. Open does the loading and binding, and succeeds only if every function is found. It is
 * private, with OpenedOnce as a friend, so callers go through Get and IfOpened, which forward to
 * OpenedOnce.
 */
#include "audio/MixerLibrary.h"

#include "core/DynamicLibrary.h"

namespace engine {

bool MixerLibrary::Open(std::string& error) {
    DynamicLibrary library("libSDL2_mixer-2.0.so.0", "SDL_mixer");
    if (!library.Open(error)) {
        return false;
    }
    // In the lines below Bind stands to the left of &&, so it runs even after an earlier one has
    // failed. With ok first, one missing function would leave all the later pointers unbound.
    bool ok = library.Bind("Mix_Init", Init, error);
    ok = library.Bind("Mix_Quit", Quit, error) && ok;
    ok = library.Bind("Mix_OpenAudioDevice", OpenAudioDevice, error) && ok;
    ok = library.Bind("Mix_CloseAudio", CloseAudio, error) && ok;
    ok = library.Bind("Mix_QuerySpec", QuerySpec, error) && ok;
    ok = library.Bind("Mix_AllocateChannels", AllocateChannels, error) && ok;
    ok = library.Bind("Mix_ChannelFinished", ChannelFinished, error) && ok;
    ok = library.Bind("Mix_HaltChannel", HaltChannel, error) && ok;
    ok = library.Bind("Mix_Volume", Volume, error) && ok;
    ok = library.Bind("Mix_Playing", Playing, error) && ok;
    ok = library.Bind("Mix_PlayChannel", PlayChannel, error) && ok;
    ok = library.Bind("Mix_Pause", Pause, error) && ok;
    ok = library.Bind("Mix_Resume", Resume, error) && ok;
    ok = library.Bind("Mix_RegisterEffect", RegisterEffect, error) && ok;
    ok = library.Bind("Mix_UnregisterAllEffects", UnregisterAllEffects, error) && ok;
    ok = library.Bind("Mix_QuickLoad_RAW", QuickLoad_RAW, error) && ok;
    ok = library.Bind("Mix_LoadWAV_RW", LoadWAV_RW, error) && ok;
    ok = library.Bind("Mix_FreeChunk", FreeChunk, error) && ok;
    return ok; // a half-bound library stays loaded: unloading it gains nothing
}

const MixerLibrary* MixerLibrary::Get() {
    return OpenedOnce<MixerLibrary>::Get();
}

const MixerLibrary* MixerLibrary::IfOpened() {
    return OpenedOnce<MixerLibrary>::IfOpened();
}

const std::string& MixerLibrary::error() {
    return OpenedOnce<MixerLibrary>::error();
}

} // namespace engine
