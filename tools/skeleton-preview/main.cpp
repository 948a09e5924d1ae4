// skeleton_preview: renders a skeleton file posed at chosen animations and times into a PNG,
// headless, so that a rig and its animations can be looked at without running the game.

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

#include "PreviewOptions.h"
#include "SheetRenderer.h"

#include <cstdio>
#include <filesystem>

using engine::Assets;
using engine::Log;

int main(int argc, char** argv) {
    PreviewOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::fprintf(stderr, "skeleton_preview: %s\n%s", error.c_str(), PreviewOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", PreviewOptions::Usage());
        return 0;
    }
    if (!Assets::Locate(argv[0], options.assetsDir)) {
        Log::Error("skeleton_preview: no assets folder found; give one with --assets");
        return 1;
    }
    if (!options.bakedDir.empty()) {
        Assets::SetBakedRoot(options.bakedDir);
    }
    std::string path = options.skeleton;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        path = Assets::Resolve(options.skeleton, {".json"});
    }
    if (path.empty()) {
        Log::Error("skeleton_preview: no skeleton file \"{0}\"", options.skeleton);
        return 1;
    }
    auto data = engine::SkeletonData::Load(path);
    if (!data) {
        return 1;
    }
    SheetRenderer renderer(data);
    return renderer.Render(options) ? 0 : 1;
}
