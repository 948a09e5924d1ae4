#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Where asset files live: the assets folder (scenes, resources, audio, skeletons, SVG sources) and
// the folder of art baked at build time (PNG files mirroring assets/art/).
class Assets {
public:
    static void SetRoot(std::string dir) { root_ = std::move(dir); }
    static void SetBakedRoot(std::string dir) { baked_ = std::move(dir); }
    static const std::string& Root() { return root_; }
    static const std::string& BakedRoot() { return baked_; }
    // A folder name tried first beside every asset: with the variant "zh",
    // "art/levels/level_18/card" resolves to "art/levels/level_18/zh/card" when that file exists
    // (pictures with words in the language shown). Empty: none. Assets already loaded stay as
    // they are until the resource store loads them again.
    static void SetVariant(std::string variant) { variant_ = std::move(variant); }
    static const std::string& Variant() { return variant_; }

    // The full path of an asset given relative to the assets folder, trying the baked folder too and,
    // when the path has no extension, each of `extensions`; empty when no file exists.
    static std::string Resolve(std::string_view relative, std::initializer_list<std::string_view> extensions = {});
    // Finds the assets folder: `override` if given, else "assets" beside the executable or in the
    // source tree it was built from. Sets both roots; false when nothing was found.
    static bool Locate(const std::string& executablePath, const std::string& override);
    static bool ReadText(const std::string& path, std::string& out);

private:
    static std::string root_;
    static std::string baked_; // defaults to the art baked by the build this engine came from
    static std::string variant_;
};

} // namespace engine
