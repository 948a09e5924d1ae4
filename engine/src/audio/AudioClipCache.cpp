/*
 * Loads a clip once per normalised path, so "a/../b.wav" and "b.wav" share one, and keeps a failed
 * load as null.
 */
#include "engine/audio/AudioClipCache.h"

#include <filesystem>

namespace engine {

std::shared_ptr<AudioClip> AudioClipCache::Get(const std::string& path) {
    std::string key = std::filesystem::path(path).lexically_normal().generic_string();
    auto found = clips_.find(key);
    if (found != clips_.end()) {
        return found->second;
    }
    return clips_[key] = AudioClip::Load(path);
}

} // namespace engine
