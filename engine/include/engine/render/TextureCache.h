#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RenderDevice;
class Texture;

// Textures by path, each loaded once. A relative path is looked up in each search root in turn
// (for instance the baked art folder, then the assets folder); an absolute path is used as it is.
class TextureCache {
public:
    explicit TextureCache(RenderDevice& device, std::vector<std::filesystem::path> roots = {});

    // The texture, or null when no root has the file: then "Texture not found: {0}" is logged
    // once for that path, and later calls return null without logging again.
    std::shared_ptr<Texture> Get(const std::string& path);
    // Drops every entry, including remembered misses. Textures in use stay alive with their users.
    void Clear();
    size_t size() const { return entries_.size(); }
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    std::filesystem::path Resolve(const std::string& path) const;

    RenderDevice& device_;
    std::vector<std::filesystem::path> roots_;
    std::unordered_map<std::string, std::shared_ptr<Texture>> entries_; // null value: known missing
};

} // namespace engine
