/*
 * Keeps a map of font entries in memory and mirrors it to a tab-separated text file. The
 * constructor loads what it can parse, Find checks an entry against the disk before giving it out,
 * and Store updates the map and rewrites the whole file.
 */
#include "render/FontPathCache.h"

#include "engine/core/Log.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// The whole text must be a number: "12x" and an empty field are both refused.
bool ToInt(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

} // namespace

FontPathCache::FontPathCache(std::string file) : file_(std::move(file)) {
    if (file_.empty()) {
        return;
    }
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> parts;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, '\t');) {
            parts.push_back(part);
        }
        Entry entry;
        if (parts.size() != 5 || !ToInt(parts[3], entry.index) || !ToInt(parts[4], entry.weight)) {
            continue; // a torn or foreign line: that font is asked of fontconfig again
        }
        entry.family = parts[1];
        entry.file = parts[2];
        // If a key occurs twice, the later line wins.
        entries_[parts[0]] = entry;
    }
}

std::optional<FontPathCache::Entry> FontPathCache::Find(const std::string& key) const {
    auto it = entries_.find(key);
    std::error_code error;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    if (it == entries_.end() || !std::filesystem::is_regular_file(it->second.file, error)) {
        return std::nullopt;
    }
    return it->second;
}

void FontPathCache::Store(const std::string& key, const Entry& entry) {
    entries_[key] = entry;
    if (file_.empty()) {
        return;
    }
    // Written whole beside the file and moved over it, so a run never reads half a cache.
    const std::string temporary = file_ + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const auto& [name, e] : entries_) {
            out << name << '\t' << e.family << '\t' << e.file << '\t' << e.index << '\t' << e.weight << '\n';
        }
        if (!out) {
            Log::Error("Font cache {0} could not be written", temporary);
            return;
        }
    }
    std::error_code error;
    // Replaces an existing cache; on failure the old file stays and the new entry still serves
    // this run from memory.
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        Log::Error("Font cache {0} could not be written: {1}", file_, error.message());
    }
}

} // namespace engine
