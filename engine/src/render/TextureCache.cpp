/*
 * Finds, loads and remembers textures by path: Get looks in the map first, and on a miss has
 * Resolve find the file, loads it and stores the result until Clear.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache::TextureCache(RenderDevice& device, std::vector<std::filesystem::path> roots)
    : device_(device), roots_(std::move(roots)) {}

std::filesystem::path TextureCache::Resolve(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path given(path);
    if (given.is_absolute() || roots_.empty()) {
        return std::filesystem::is_regular_file(given, error) ? given : std::filesystem::path();
    }
    // Roots are tried in order and the first hit wins, so an earlier root overrides a later one.
    for (const std::filesystem::path& root : roots_) {
        std::filesystem::path candidate = root / given;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& path) {
    if (auto found = entries_.find(path); found != entries_.end()) {
        return found->second;
    }
    const std::filesystem::path file = Resolve(path);
    std::shared_ptr<Texture> texture;
    if (file.empty()) {
        Log::Error("Texture not found: {0}", path);
    } else {
        texture = Texture::FromFile(device_, file.string());
    }
    // A failed lookup is stored too, as a null pointer, so a missing file is searched for and
    // logged once until Clear.
    entries_.emplace(path, texture);
    return texture;
}

void TextureCache::Clear() {
    entries_.clear();
}

} // namespace engine
