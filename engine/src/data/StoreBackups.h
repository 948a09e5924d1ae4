#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Numbered backups beside the preference store: `<stem>-1<ext>`, `<stem>-2<ext>`, ... A new one
// always takes the next free number, so no backup ever replaces an older one; past kKept the
// oldest are removed.
class StoreBackups {
public:
    static constexpr int kKept = 8;

    // The path for a new backup of `stem` (a file name in `dir`), after making room.
    static std::filesystem::path NextPath(const std::filesystem::path& dir, std::string_view stem,
                                          std::string_view extension);
    // Writes `bytes` as a new backup, durably; returns its path, or an empty path (after logging).
    static std::filesystem::path Write(const std::filesystem::path& dir, std::string_view stem,
                                       std::string_view extension, std::string_view bytes);
};

} // namespace engine
