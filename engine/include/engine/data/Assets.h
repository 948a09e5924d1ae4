#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Where asset files live: the assets folder (scenes, resources, audio, skeletons, SVG sources) and
// the folder of art baked at build time (PNG files mirroring assets/art/).
class Assets {
public:
    static void SetRoot(std::string dir) { folders_.root = std::move(dir); }
    static void SetBakedRoot(std::string dir) { folders_.baked = std::move(dir); }
    static const std::string& Root() { return folders_.root; }
    static const std::string& BakedRoot() { return folders_.baked; }
    // A folder name tried first beside every asset: with the variant "zh",
    // "art/levels/level_18/card" resolves to "art/levels/level_18/zh/card" when that file exists
    // (pictures with words in the language shown). Empty: none. Assets already loaded stay as
    // they are until the resource store loads them again.
    static void SetVariant(std::string variant) { folders_.variant = std::move(variant); }
    static const std::string& Variant() { return folders_.variant; }

    // The full path of an asset given relative to the assets folder, trying the baked folder too and,
    // when the path has no extension, each of `extensions`; empty when no file exists.
    static std::string Resolve(std::string_view relative,
                               std::initializer_list<std::string_view> extensions = {});

    // The folders and the variant as they are now: a copy resolves on another thread.
    struct Folders {
        std::string root;
        std::string baked; // defaults to the art baked by the build this engine came from
        std::string variant;
    };
    // On a thread that uses its own (UseFolders), those; otherwise the process's.
    static const Folders& folders();
    static std::string Resolve(const Folders& folders, std::string_view relative,
                               std::initializer_list<std::string_view> extensions);
    // Finds the assets folder: `override` if given, else "assets" beside the executable or in the
    // source tree it was built from. Sets both roots; false when nothing was found.
    static bool Locate(const std::string& executablePath, const std::string& override);
    static bool ReadText(const std::string& path, std::string& out);

    // While it lives, Resolve on the calling thread uses a copy of the folders taken when its work
    // started (a level template built ahead on a worker), not the ones the main thread changes.
    class UseFolders {
    public:
        explicit UseFolders(Folders folders);
        ~UseFolders();
        UseFolders(const UseFolders&) = delete;
        UseFolders& operator=(const UseFolders&) = delete;

    private:
        Folders folders_;
        const Folders* previous_;
    };

private:
    static Folders folders_;
};

} // namespace engine
