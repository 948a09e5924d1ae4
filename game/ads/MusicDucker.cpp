/*
 * Collects the music sources from three owners and keeps a record for each one it lowers. Duck is
 * meant to run again every frame, since each call compares the current volume with the last one
 * written to spot changes from the game. Restore uses the same comparison, then empties the
 * records.
 */
#include "game/ads/MusicDucker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

#include "game/sound/MusicPlaylistManager.h"
#include "game/sound/SoundController.h"
#include "game/sound/SoundManager.h"

#include <algorithm>

namespace game {

std::vector<engine::AudioSource*> MusicDucker::MusicSources() {
    std::vector<engine::AudioSource*> sources;
    auto add = [&](engine::AudioSource* source) {
        if (source && std::find(sources.begin(), sources.end(), source) == sources.end()) {
            sources.push_back(source);
        }
    };
    if (SoundController* sound = SoundController::Instance) {
        add(sound->musicSource.get());
    }
    if (SoundManager* manager = SoundManager::Instance) {
        add(manager->audioSource.get());
        add(manager->audioSourceLevel.get());
    }
    if (engine::World::HasCurrent()) {
        for (MusicPlaylistManager* playlist :
             engine::World::Current().FindObjectsOfType<MusicPlaylistManager>()) {
            add(playlist->audioSource.get());
        }
    }
    return sources;
}

void MusicDucker::Duck() {
    ducking_ = true;
    for (engine::AudioSource* source : MusicSources()) {
        Hold(*source);
    }
}

void MusicDucker::Hold(engine::AudioSource& source) {
    auto it = std::find_if(ducked_.begin(), ducked_.end(),
                           [&](const Ducked& d) { return d.source.get() == &source; });
    if (it == ducked_.end()) {
        // The -1 is a placeholder, replaced by the real written volume before anything compares
        // it.
        ducked_.push_back({engine::Ref<engine::AudioSource>(&source), source.volume, -1.0f});
        it = std::prev(ducked_.end());
    } else if (source.volume != it->written) {
        // With meant 0.8 the ducker wrote 0.2; if it now reads 0.4, meant becomes 0.4 and 0.1 is
        // written.
        it->meant = source.volume; // the game changed it meanwhile (a fade, the music setting)
    }
    it->written = it->meant * kFraction;
    if (source.volume != it->written) {
        source.SetVolume(it->written);
    }
}

void MusicDucker::Restore() {
    for (Ducked& d : ducked_) {
        engine::AudioSource* source = d.source.get();
        if (!source) {
            continue;
        }
        // A volume that differs from the last written one is the game's newer choice and stays;
        // otherwise the meant volume returns.
        source->SetVolume(source->volume != d.written ? source->volume : d.meant);
    }
    ducked_.clear();
    ducking_ = false;
}

} // namespace game
