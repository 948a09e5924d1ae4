/*
 * Turns relative asset names into file paths by searching the root folder and then the baked one,
 * with a variant subfolder tried first in both. The folders are shared by the process unless the
 * calling thread has a UseFolders alive, which puts its own set in front and restores the previous
 * one when it ends. Locate sets the shared root, and an empty result means that no file was found.
 */
#include "engine/data/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#ifndef ENGINE_SOURCE_ASSETS
#define ENGINE_SOURCE_ASSETS ""
#endif
#ifndef ENGINE_BAKED_ASSETS
#define ENGINE_BAKED_ASSETS ""
#endif

namespace fs = std::filesystem;

namespace engine {

Assets::Folders Assets::folders_{"assets", ENGINE_BAKED_ASSETS, ""};

namespace {
thread_local const Assets::Folders* threadFolders = nullptr;

bool IsFile(const fs::path& p) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    return fs::is_regular_file(p, ec);
}
} // namespace

std::string Assets::Resolve(const Folders& folders, std::string_view relative,
                            std::initializer_list<std::string_view> extensions) {
    auto tryPath = [&](const fs::path& base) -> std::string {
        if (IsFile(base)) {
            return base.string();
        }
        // Extensions are tried only for a name without one, in the order given: "ui/icon" with
        // ".png" and ".jpg" looks for ui/icon, ui/icon.png, then ui/icon.jpg.
        if (!base.has_extension()) {
            for (auto ext : extensions) {
                fs::path candidate = base;
                candidate += ext;
                if (IsFile(candidate)) {
                    return candidate.string();
                }
            }
        }
        return {};
    };
    // A variant of the file (a picture with words in the language shown) wins over the file.
    if (!folders.variant.empty()) {
        const fs::path path(relative);
        // The variant goes in as a folder beside the file: "ui/title.png" with variant "de"
        // becomes "ui/de/title.png".
        const fs::path variant = path.parent_path() / folders.variant / path.filename();
        // Both folders are searched for the variant before the plain file, so a baked variant
        // beats a plain file in the root.
        for (const std::string* dir : {&folders.root, &folders.baked}) {
            if (dir->empty()) {
                continue;
            }
            if (auto found = tryPath(fs::path(*dir) / variant); !found.empty()) {
                return found;
            }
        }
    }
    for (const std::string* dir : {&folders.root, &folders.baked}) {
        if (dir->empty()) {
            continue;
        }
        if (auto found = tryPath(fs::path(*dir) / relative); !found.empty()) {
            return found;
        }
    }
    return {};
}

const Assets::Folders& Assets::folders() {
    return threadFolders != nullptr ? *threadFolders : folders_;
}

// The thread's pointer refers to the member folders_, so the object must stay in place, and nested
// ones must end in reverse order on the thread that made them.
Assets::UseFolders::UseFolders(Folders folders)
    : folders_(std::move(folders)), previous_(std::exchange(threadFolders, &folders_)) {}

Assets::UseFolders::~UseFolders() {
    threadFolders = previous_;
}

std::string Assets::Resolve(std::string_view relative, std::initializer_list<std::string_view> extensions) {
    return Resolve(folders(), relative, extensions);
}

bool Assets::Locate(const std::string& executablePath, const std::string& override) {
    std::error_code ec;
    fs::path exeDir = fs::weakly_canonical(fs::path(executablePath), ec).parent_path();
    if (!override.empty()) {
        // An override is stored even if it is not a directory; the return value tells the caller.
        folders_.root = override;
        return fs::is_directory(folders_.root, ec);
    }
    for (const fs::path& candidate :
         {exeDir / "assets", exeDir.parent_path() / "assets", fs::path(ENGINE_SOURCE_ASSETS)}) {
        // A folder qualifies only if it contains "scenes". If none does, the root keeps its
        // earlier value.
        if (!candidate.empty() && fs::is_directory(candidate / "scenes", ec)) {
            folders_.root = candidate.string();
            return true;
        }
    }
    return false;
}

bool Assets::ReadText(const std::string& path, std::string& out) {
    // Binary mode keeps line endings as they are in the file. If opening fails, out is left
    // untouched.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return true;
}

} // namespace engine
