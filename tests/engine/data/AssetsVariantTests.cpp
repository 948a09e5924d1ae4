#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A picture with words has a variant per language in a folder of the language's code beside it;
// the variant wins wherever it exists, in the assets or in the baked art.
TEST(AssetsVariant, AVariantBesideTheFileWinsAndTheFileStaysTheFallback) {
    const fs::path dir = fs::temp_directory_path() / ("assets_variant_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    for (const char* file :
         {"assets/art/card.svg", "baked/art/card.png", "baked/art/zh/card.png", "baked/art/plain.png"}) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << "x";
    }
    const std::string root = Assets::Root(), baked = Assets::BakedRoot();
    Assets::SetRoot((dir / "assets").string());
    Assets::SetBakedRoot((dir / "baked").string());

    Assets::SetVariant("zh");
    EXPECT_EQ(Assets::Resolve("art/card", {".png"}), (dir / "baked/art/zh/card.png").string());
    EXPECT_EQ(Assets::Resolve("art/plain", {".png"}), (dir / "baked/art/plain.png").string());
    Assets::SetVariant("");
    EXPECT_EQ(Assets::Resolve("art/card", {".png"}), (dir / "baked/art/card.png").string());

    Assets::SetRoot(root);
    Assets::SetBakedRoot(baked);
    fs::remove_all(dir);
}

} // namespace
} // namespace engine
