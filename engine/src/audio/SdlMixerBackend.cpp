/*
 * Plays clips through SDL_mixer, whose channels serve as running clocks while a VoiceStream effect
 * writes the sound. Play claims a channel, starts its stream and returns a voice id; later calls
 * look the voice up by id and do nothing once it has ended. A halted channel queues its voice
 * through ChannelFinished, and Update halts streams that ran out, drains that queue and fills
 * finished_. The callback reaches the backend through openState, so only one backend can be open
 * at a time.
 */
#include "engine/audio/SdlMixerBackend.h"

#include "engine/core/Log.h"

#include "audio/MixerLibrary.h"
#include "audio/PcmBuffer.h"
#include "audio/VoiceStream.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
// The mixer's functions: Open has opened the library before any other member runs.
const MixerLibrary& Mix() {
    // Open returns early when the library cannot be loaded, so the pointer is not null here.
    return *MixerLibrary::IfOpened();
}
} // namespace

struct SdlMixerBackend::State {
    // A halted voice stays in the map with channel -1 until Update erases and reports it.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        int channel = -1; // -1 once the voice has ended
        // The voice's own volume, before the master volume, so a master change can be applied
        // afresh.
        float volume = 1;
        bool paused = false;
    };

    int frequency = 0;
    int outputChannels = 0;
    int mixingChannels = 0;
    // Every channel plays this silence, looping, as a clock; the channel's VoiceStream effect writes the
    // sound.
    std::vector<std::uint8_t> silence;
    // Points into silence without copying it, so that vector must keep its storage until the chunk
    // is freed.
    Mix_Chunk* clock = nullptr;
    // Effects hold pointers to these elements while channels play, so the array must stay in
    // place.
    std::array<VoiceStream, kMaxChannels> streams;
    // The voice each channel plays, kNoVoice when free. Written by the main thread, read by the finished
    // callback, which runs on the audio thread or inside a Mix_HaltChannel call on the main thread.
    std::array<std::atomic<VoiceId>, kMaxChannels> channelVoice{};
    std::unordered_map<VoiceId, Voice> voices; // main thread
    std::mutex finishedMutex;
    std::vector<VoiceId> finishedQueue; // guarded by finishedMutex

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int FreeChannel();
    void Halt(Voice& voice);
    void ApplyVolume(const Voice& voice, float master) const;
};

namespace {

std::atomic<SdlMixerBackend::State*> openState{nullptr};

// Length of the silent loop in frames. It sets no limit on a sound, because the loop repeats until
// the channel is halted.
constexpr int kClockFrames = 4096;

// Touches only the atomic ids and the locked queue, since the voices map belongs to the main
// thread.
void SDLCALL ChannelFinished(int channel) {
    SdlMixerBackend::State* state = openState.load();
    if (!state || channel < 0 || channel >= SdlMixerBackend::kMaxChannels) {
        return;
    }
    VoiceId voice = state->channelVoice[size_t(channel)].load();
    if (voice != kNoVoice) {
        std::lock_guard lock(state->finishedMutex);
        state->finishedQueue.push_back(voice);
    }
}

void SDLCALL StreamEffect(int /*channel*/, void* stream, int bytes, void* voiceStream) {
    // The effect gets a byte count, Fill a count of 16-bit samples over all channels: 4096 bytes
    // are 2048 samples, or 1024 stereo frames.
    static_cast<VoiceStream*>(voiceStream)->Fill(static_cast<std::int16_t*>(stream), bytes / 2);
}

} // namespace

SdlMixerBackend::State::Voice* SdlMixerBackend::State::Find(VoiceId id) {
    auto found = voices.find(id);
    // A halted voice counts as not found, so callers can use its channel as an index without a
    // check.
    return found == voices.end() || found->second.channel < 0 ? nullptr : &found->second;
}

const SdlMixerBackend::State::Voice* SdlMixerBackend::State::Find(VoiceId id) const {
    auto found = voices.find(id);
    return found == voices.end() || found->second.channel < 0 ? nullptr : &found->second;
}

// Takes the lowest free channel and doubles the mixer's channels when all are busy. The result is
// -1 when the limit is reached or the mixer adds none.
int SdlMixerBackend::State::FreeChannel() {
    for (int c = 0; c < mixingChannels; ++c) {
        if (channelVoice[size_t(c)].load() == kNoVoice) {
            return c;
        }
    }
    if (mixingChannels >= kMaxChannels) {
        return -1;
    }
    // The old count is the index of the first new channel: growing from 16 to 32 returns 16.
    int first = mixingChannels;
    mixingChannels = Mix().AllocateChannels(std::min(mixingChannels * 2, int(kMaxChannels)));
    return first < mixingChannels ? first : -1;
}

// The voice must still have a channel. It is not erased here, because Update calls this while
// walking the map.
void SdlMixerBackend::State::Halt(Voice& voice) {
    auto channel = size_t(voice.channel);
    if (Mix().Playing(voice.channel)) {
        Mix().HaltChannel(voice.channel); // calls ChannelFinished before it returns
    } else {
        // The channel stopped without telling (it should not happen): report the voice all the same.
        std::lock_guard lock(finishedMutex);
        finishedQueue.push_back(channelVoice[channel].load());
    }
    // Cleared only after the halt: ChannelFinished reads the id from here, and would report
    // nothing if it were already gone.
    channelVoice[channel].store(kNoVoice);
    streams[channel].Release();
    voice.channel = -1;
    voice.clip.reset();
}

void SdlMixerBackend::State::ApplyVolume(const Voice& voice, float master) const {
    // Scaled to the mixer's whole steps from 0 to 128: a voice at 0.5 under a master of 0.5 gets
    // 32.
    Mix().Volume(voice.channel, int(std::lround(voice.volume * master * MIX_MAX_VOLUME)));
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(const std::string& driver) {
    if (openState.load()) {
        Log::Error("Audio device could not be opened: {0}", "it is already open");
        return nullptr;
    }
    if (!MixerLibrary::Get()) {
        Log::Error("Audio device could not be opened: {0}", MixerLibrary::error());
        return nullptr;
    }
    if (!driver.empty()) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    }
    int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER); // the choice is for this device, not for later ones
    }
    if (initialised != 0) {
        Log::Error("Audio device could not be opened: {0}", SDL_GetError());
        return nullptr;
    }
    // Only the sample format is fixed: the channel effects write signed 16-bit samples.
    if (Mix().OpenAudioDevice(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames, nullptr,
                              SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        Log::Error("Audio device could not be opened: {0}", Mix_GetError());
        // Balances the SDL_InitSubSystem call above, which SDL counts.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A missing Ogg decoder is logged but does not stop the device from opening, as WAV clips do
    // not need it.
    if ((Mix().Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        Log::Error("Audio: Ogg Vorbis clips cannot be decoded: {0}", Mix_GetError());
    }
    auto state = std::make_unique<State>();
    Uint16 format = 0;
    // The device may have opened with another rate or channel count than asked for, so the real
    // ones are read back before the silence is sized.
    Mix().QuerySpec(&state->frequency, &format, &state->outputChannels);
    state->mixingChannels = Mix().AllocateChannels(kInitialChannels);
    state->silence.assign(size_t(kClockFrames) * 2 * size_t(state->outputChannels), 0);
    state->clock = Mix().QuickLoad_RAW(state->silence.data(), Uint32(state->silence.size()));
    // Set before the callback is installed, so the callback finds the state from its first run.
    openState.store(state.get());
    Mix().ChannelFinished(ChannelFinished);
    Log::Info("Audio device opened: {0}, {1} Hz, {2} channels", SDL_GetCurrentAudioDriver(), state->frequency,
              state->outputChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(state)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlMixerBackend::~SdlMixerBackend() {
    // With the callback gone first, halting all channels (-1) queues nothing. The channels must be
    // stopped before the clock chunk is freed and, after this body, the streams they read are
    // destroyed.
    Mix().ChannelFinished(nullptr);
    Mix().HaltChannel(-1);
    openState.store(nullptr);
    Mix().FreeChunk(state_->clock);
    Mix().CloseAudio();
    Mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
                              bool loop) {
    if (!clip) {
        return kNoVoice;
    }
    std::shared_ptr<const PcmBuffer> pcm = clip->DeviceSamples();
    if (!pcm) {
        return kNoVoice;
    }
    int channel = state_->FreeChannel();
    if (channel < 0) {
        Log::Error("Audio: all {0} mixing channels are busy; {1} is not played", state_->mixingChannels,
                   clip->label());
        return kNoVoice;
    }
    VoiceId id = NextVoiceId();
    auto slot = size_t(channel);
    // Stream, id and volume are set while the channel is idle, so the audio thread does not meet a
    // half-prepared voice.
    state_->streams[slot].Start(std::move(pcm), ClampPitch(pitch), loop);
    state_->channelVoice[slot].store(id);
    State::Voice voice{clip, channel, ClampVolume(volume), false};
    state_->ApplyVolume(voice, masterVolume_);
    // The effect goes on before the channel starts, so the first buffer already carries the sound.
    if (Mix().RegisterEffect(channel, StreamEffect, nullptr, &state_->streams[slot]) == 0 ||
        Mix().PlayChannel(channel, state_->clock, -1) < 0) {
        Log::Error("Audio: {0} could not be played: {1}", clip->label(), Mix_GetError());
        // The effect may already be registered when starting the channel fails. It is removed
        // before the stream it points to is released, and the cleared id makes the channel free
        // again.
        Mix().UnregisterAllEffects(channel);
        state_->channelVoice[slot].store(kNoVoice);
        state_->streams[slot].Release();
        return kNoVoice;
    }
    // Stored only once the channel runs, so a failed start leaves no voice to be reported.
    state_->voices.emplace(id, std::move(voice));
    return id;
}

void SdlMixerBackend::Stop(VoiceId id) {
    if (State::Voice* voice = state_->Find(id)) {
        state_->Halt(*voice);
    }
}

void SdlMixerBackend::Pause(VoiceId id) {
    State::Voice* voice = state_->Find(id);
    if (voice && !voice->paused) {
        Mix().Pause(voice->channel);
        voice->paused = true;
    }
}

void SdlMixerBackend::Resume(VoiceId id) {
    State::Voice* voice = state_->Find(id);
    if (voice && voice->paused) {
        Mix().Resume(voice->channel);
        voice->paused = false;
    }
}

bool SdlMixerBackend::IsPlaying(VoiceId id) const {
    const State::Voice* voice = state_->Find(id);
    // After its sound runs out a channel keeps looping silence until the next Update, so the
    // stream is asked, not the mixer.
    return voice && !voice->paused && !state_->streams[size_t(voice->channel)].ended();
}

bool SdlMixerBackend::IsPaused(VoiceId id) const {
    const State::Voice* voice = state_->Find(id);
    return voice && voice->paused;
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
    if (State::Voice* voice = state_->Find(id)) {
        voice->volume = ClampVolume(volume);
        state_->ApplyVolume(*voice, masterVolume_);
    }
}

void SdlMixerBackend::SetPitch(VoiceId id, float pitch) {
    if (State::Voice* voice = state_->Find(id)) {
        // Pitch and looping belong to the stream; the mixer channel goes on repeating its silence
        // unchanged.
        state_->streams[size_t(voice->channel)].SetPitch(ClampPitch(pitch));
    }
}

void SdlMixerBackend::SetLoop(VoiceId id, bool loop) {
    if (State::Voice* voice = state_->Find(id)) {
        state_->streams[size_t(voice->channel)].SetLoop(loop);
    }
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    masterVolume_ = ClampVolume(volume);
    for (const auto& [id, voice] : state_->voices) {
        // Halted voices must be skipped: SDL_mixer takes channel -1 to mean all channels.
        if (voice.channel >= 0) {
            state_->ApplyVolume(voice, masterVolume_);
        }
    }
}

void SdlMixerBackend::Update(float /*gameDeltaSeconds*/) {
    for (auto& [id, voice] : state_->voices) {
        // The silent clock does not end by itself, so a sound that ran out is halted here to free
        // its channel. Halt also queues the voice, which lets the code below report it in this
        // same call.
        if (voice.channel >= 0 && state_->streams[size_t(voice.channel)].ended()) {
            state_->Halt(voice);
        }
    }
    std::vector<VoiceId> ended;
    {
        std::lock_guard lock(state_->finishedMutex);
        // Swapping the queue out keeps the lock short, so the audio thread hardly waits.
        ended.swap(state_->finishedQueue);
    }
    // Holds only the voices that this call reports; those of the previous call are dropped.
    finished_.clear();
    for (VoiceId id : ended) {
        // A voice is reported once even if its channel was reported twice.
        if (state_->voices.erase(id) > 0) {
            finished_.push_back(id);
        }
    }
}

int SdlMixerBackend::deviceFrequency() const {
    return state_->frequency;
}
int SdlMixerBackend::deviceChannels() const {
    return state_->outputChannels;
}
int SdlMixerBackend::mixingChannels() const {
    return state_->mixingChannels;
}

} // namespace engine
