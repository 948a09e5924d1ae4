#pragma once

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// Clips by path, each file loaded once. Paths are compared after lexical normalisation ("a/./b.wav" and
// "a/b.wav" are one clip). Main thread only.
class AudioClipCache {
public:
    // The clip at `path`, loaded on the first request. A failed load is remembered: it is reported once and
    // later requests for the same path return null without touching the disk.
    std::shared_ptr<AudioClip> Get(const std::string& path);
    // Forgets every clip; clips still held elsewhere stay valid.
    void Clear() { clips_.clear(); }
    std::size_t size() const { return clips_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

} // namespace engine
