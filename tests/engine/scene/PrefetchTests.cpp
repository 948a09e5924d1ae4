/*
 * Checks that reading ahead of time changes nothing a caller can see: the objects built and the
 * errors logged must match those of a plain load. The main tests run the same load twice, without
 * and then with a prefetch, and compare the results. Others cover what happens when files are
 * missing or malformed, when the language changes or a store is cleared during the work, and when
 * an asset is read only at its first use. The asset root, the language variant and the resource
 * stores are static, so the tests reset them around each pass.
 */
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/LazyAsset.h"
#include "engine/data/Prefab.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include "TestComponents.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

class Prefetching : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        SceneLoader::RegisterPrefabLoader();
        Assets::SetRoot(SCENE_TEST_DATA);
        Resources::Clear<Prefab>();
    }
    // Tests may move the root to a folder of their own, so it is put back here and the prefabs
    // read from there are dropped.
    void TearDown() override {
        Assets::SetRoot(SCENE_TEST_DATA);
        Resources::Clear<Prefab>();
    }
    World world;
};

// The parse ahead changes where the file is parsed, nothing of what is built or reported.
TEST_F(Prefetching, APrefetchedTemplateBuildsAndReportsAsALoadWithoutIt) {
    std::vector<std::string> errors[2];
    for (bool prefetch : {false, true}) {
        // The store is emptied in each pass; otherwise the second load would return the first
        // pass's prefab and test nothing. The log is also new each time, so each list holds one
        // pass only.
        Resources::Clear<Prefab>();
        LogCapture log;
        if (prefetch) {
            SceneLoader::Prefetch("resources/Levels/WrongTypes");
        }
        auto level = Resources::Load<Prefab>("Levels/WrongTypes");
        ASSERT_TRUE(level);
        EXPECT_EQ(level->root().GetComponent<Mover>()->count, INT_MAX);
        EXPECT_EQ(level->root().transform()->childCount(), 1);
        // The bool serves as the index: 0 is the plain load and 1 the prefetched one.
        errors[prefetch] = log.Errors();
    }
    EXPECT_EQ(errors[0], errors[1]);
    // Two empty lists would also be equal, so the number is checked as well.
    EXPECT_EQ(errors[1].size(), 3u);
}

TEST_F(Prefetching, ABrokenFileIsReportedWithItsLineWhenItIsLoaded) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("prefetch_" + std::to_string(::getpid()));
    fs::create_directories(dir / "resources");
    std::ofstream(dir / "resources/Broken.json") << "{\n  \"root\": {\n    \"name\": \n";
    Assets::SetRoot(dir.string());
    LogCapture log;
    SceneLoader::Prefetch("resources/Broken");
    EXPECT_TRUE(log.Errors().empty()) << "the worker reports nothing itself";
    EXPECT_FALSE(Resources::Load<Prefab>("Broken"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Broken.json:4: not valid JSON"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Resource not found: resources/Broken"), 1);
    fs::remove_all(dir);
}

// A scene prefetched with the prefabs it instances, nested ones too, builds as one read on the spot.
TEST_F(Prefetching, APrefetchedSceneAndItsPrefabsBuildAsWithoutIt) {
    const fs::path dir = fs::temp_directory_path() / ("prefetch_scene_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    // The scene leads to Outer, and Outer to Inner, so the prefetch has to follow references two
    // levels down. The second entry names a prefab that does not exist.
    std::ofstream(dir / "scenes/Home.json")
        << R"({"objects": [{"prefab": "prefabs/Outer", "name": "A"}, {"prefab": "prefabs/Missing"}]})";
    std::ofstream(dir / "prefabs/Outer.json")
        << R"({"root": {"name": "Outer", "children": [{"prefab": "prefabs/Inner"}]}})";
    std::ofstream(dir / "prefabs/Inner.json")
        << R"({"root": {"name": "Inner", "components": [{"type": "Mover", "count": 3}]}})";
    Assets::SetRoot(dir.string());
    std::vector<std::string> errors[2];
    for (bool prefetch : {false, true}) {
        Resources::Clear<Prefab>();
        LogCapture log;
        if (prefetch) {
            SceneLoader::PrefetchScene("Home");
        }
        auto result = SceneLoader::LoadFile(Assets::Resolve("scenes/Home", {".json"}));
        // The missing prefab adds no root, and the object before it is still built. Its name is
        // the scene's "A", which replaces the prefab's own "Outer".
        ASSERT_EQ(result.roots.size(), 1u);
        EXPECT_EQ(result.roots[0]->name(), "A");
        ASSERT_EQ(result.roots[0]->transform()->childCount(), 1);
        GameObject* inner = result.roots[0]->transform()->GetChild(0)->gameObject();
        EXPECT_EQ(inner->name(), "Inner");
        EXPECT_EQ(inner->GetComponent<Mover>()->count, 3);
        errors[prefetch] = log.Errors();
    }
    EXPECT_EQ(errors[0], errors[1]);
    ASSERT_EQ(errors[1].size(), 2u);
    // This looks at the second message of the prefetched pass.
    EXPECT_NE(errors[1][1].find("prefab not found: prefabs/Missing"), std::string::npos) << errors[1][1];
    fs::remove_all(dir);
}

// A prefetch of what cannot be parsed ahead is a no-op: the load goes on as without it.
TEST_F(Prefetching, AMissingOrLoadedTemplateIsLeftToTheLoad) {
    auto tiny = Resources::Load<Prefab>("Levels/Tiny");
    SceneLoader::Prefetch("resources/Levels/Tiny");
    // The same pointer shows that the prefetch did not replace a template that was already loaded.
    EXPECT_EQ(Resources::Load<Prefab>("Levels/Tiny").get(), tiny.get());
    LogCapture log;
    SceneLoader::Prefetch("resources/Levels/Missing");
    EXPECT_FALSE(Resources::Load<Prefab>("Levels/Missing"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Resource not found: resources/Levels/Missing"), 1);
}

// The header of a PNG of the given size: all a sprite reads before it is drawn.
void WritePngHeader(const fs::path& file, unsigned size) {
    fs::create_directories(file.parent_path());
    const unsigned char header[24] = {0x89, 'P',  'N',  'G',
                                      '\r', '\n', 0x1A, '\n',
                                      0,    0,    0,    13,
                                      'I',  'H',  'D',  'R',
                                      0,    0,    0,    static_cast<unsigned char>(size),
                                      0,    0,    0,    static_cast<unsigned char>(size)};
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

// A template built ahead loads its pictures with the language shown when it started; when the
// language changes before the level starts, the load builds it again with the new one's pictures.
TEST_F(Prefetching, ATemplateBuiltAheadIsBuiltAgainWhenTheLanguageChanged) {
    const fs::path dir = fs::temp_directory_path() / ("prefetch_variant_" + std::to_string(::getpid()));
    fs::create_directories(dir / "resources/Levels");
    // The two pictures differ in size, so the width alone tells which language was loaded: 2 for
    // the default and 4 for zh.
    WritePngHeader(dir / "art/sign.png", 2);
    WritePngHeader(dir / "art/zh/sign.png", 4);
    std::ofstream(dir / "resources/Levels/Sign.json")
        << R"({"root": {"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "art/sign"}]}})";
    Assets::SetRoot(dir.string());
    RegisterRenderComponents();
    Sprite::RegisterLoader();
    // Loads the level and returns the width of its picture, or 0 when the level, the renderer or
    // the sprite is missing, so a failed load cannot pass for either size.
    auto pictureSize = [] {
        const auto level = Resources::Load<Prefab>("Levels/Sign");
        const auto* renderer = level ? level->root().GetComponent<SpriteRenderer>() : nullptr;
        return renderer && renderer->sprite ? renderer->sprite->textureSize().x : 0;
    };
    // The first pass sets the same language again and must still give 2. The second really
    // switches, and 2 there would mean that the picture of the old language was kept.
    for (const char* later : {"", "zh"}) {
        Assets::SetVariant("");
        Resources::Clear<Prefab>();
        Resources::Clear<Sprite>();
        SceneLoader::Prefetch("resources/Levels/Sign");
        // What a language switch does while the worker builds.
        Assets::SetVariant(later);
        Resources::Clear<Sprite>();
        EXPECT_EQ(pictureSize(), *later ? 4 : 2) << "language '" << later << "'";
    }
    // The variant outlives the test, so it is set back, and sprites read from the folder are
    // dropped before it is deleted.
    Assets::SetVariant("");
    Resources::Clear<Sprite>();
    fs::remove_all(dir);
}

// The smallest asset type the store accepts here: a kind name, with a loader registered in the
// test.
struct Note {
    static constexpr const char* kAssetKind = "note";
};

// An asset that was being read while its store was cleared (a new language) is handed to the one
// load that read it, and not kept: the next load reads it as things are now.
TEST_F(Prefetching, AnAssetReadAcrossAClearOfItsStoreIsNotKept) {
    Resources::RegisterLoader<Note>([](const std::string& path) {
        // Clearing from inside the loader puts the clear exactly between the start and the end of
        // a read, with no need for a second thread.
        if (path == "clears") {
            Resources::Clear<Note>();
        }
        return std::make_shared<Note>();
    });
    const auto kept = Resources::LoadAsset<Note>("kept");
    // The same pointer proves that an ordinary load is kept, so the checks below show the effect
    // of the clear.
    EXPECT_EQ(Resources::LoadAsset<Note>("kept"), kept);
    EXPECT_TRUE(Resources::LoadAsset<Note>("clears"));
    EXPECT_FALSE(Resources::IsLoaded<Note>("clears"));
    // The clear also drops what was stored before it. The pointer held above keeps that object
    // alive but does not keep it in the store.
    EXPECT_FALSE(Resources::IsLoaded<Note>("kept"));
}

TEST_F(Prefetching, ALazyAssetChecksItsFileAtOnceAndReadsItAtItsFirstUse) {
    LazyAsset<Prefab> missing;
    // A missing file is noticed at Assign(), before anything is read.
    EXPECT_FALSE(missing.Assign("resources/Levels/Missing"));
    LazyAsset<Prefab> tiny;
    ASSERT_TRUE(tiny.Assign("resources/Levels/Tiny"));
    // This holds only because SetUp() emptied the prefab store.
    EXPECT_FALSE(Resources::IsLoaded<Prefab>("resources/Levels/Tiny"));
    LazyAsset<Prefab> copy;
    copy.CopyFrom(tiny);
    // Testing the asset as a bool is its first use and loads it, so this line must come after the
    // copy is made and before the check that it is loaded.
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(Resources::IsLoaded<Prefab>("resources/Levels/Tiny"));
    EXPECT_EQ(tiny->root().name(), "Tiny");
    EXPECT_EQ(copy.get(), tiny.get()) << "a copy made before the first use reads the same asset";
    EXPECT_TRUE(LazyAsset<Prefab>().Assign("")) << "no path is no asset, and no error";
}

} // namespace
