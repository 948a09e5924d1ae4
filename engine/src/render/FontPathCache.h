#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

// The fonts fontconfig named for the font chain, kept in a small file so that later runs skip
// fontconfig's start (it reads some sixty configuration files) while those font files are there.
// One line a font: key, family, file, face index, weight, separated by tabs.
class FontPathCache {
public:
    struct Entry {
        std::string family;
        std::string file;
        int index = 0;
        int weight = 0;
    };

    // Reads the cache file; an empty path keeps nothing. A file that is missing or has a bad line
    // only means asking fontconfig again.
    explicit FontPathCache(std::string file);
    // The entry for `key` if its font file still exists.
    std::optional<Entry> Find(const std::string& key) const;
    // Keeps the entry and writes the file (a failed write is logged; the fonts still work).
    void Store(const std::string& key, const Entry& entry);

private:
    std::string file_;
    std::map<std::string, Entry> entries_;
};

} // namespace engine
