/*
 * Checks how a material stores named properties, how one is read from an asset file, and how
 * renderers share or copy one. Writing a property by name creates it, and reading a missing one
 * gives a neutral default. A renderer draws with the shared material until its own copy is asked
 * for.
 */
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Material, HasMainTextureAndColourAndAddsOtherProperties) {
    Material m;
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Mask"));
    EXPECT_EQ(m.color(), Color::White());
    EXPECT_EQ(m.mainTextureScale(), glm::vec2(1, 1));
    m.SetTextureOffset("_Mask", {0.25f, 0});
    EXPECT_TRUE(m.HasProperty("_Mask"));
    EXPECT_EQ(m.GetTextureOffset("_Mask"), glm::vec2(0.25f, 0));
    // The list holds texture properties only, so _Color is absent although HasProperty finds it.
    EXPECT_EQ(m.GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex", "_Mask"}));
    EXPECT_EQ(m.GetColor("_Tint"), Color::White());
    EXPECT_EQ(m.GetTextureScale("_Nothing"), glm::vec2(1, 1));
}

TEST(Material, LoadsFromItsFile) {
    Assets::SetRoot(RENDERCOMP_TEST_ASSETS);
    Assets::SetBakedRoot(RENDERCOMP_TEST_BAKED);
    // The material's main texture is itself loaded as a sprite, so both loaders and both roots
    // must be in place before the load.
    Sprite::RegisterLoader();
    Material::RegisterLoader();
    LogCapture log;
    auto m = Resources::LoadAsset<Material>("materials/scroll");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->blend, BlendMode::Additive);
    EXPECT_NEAR(m->color().g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(m->color().a, 128.0f / 255.0f, 1e-6f);
    ASSERT_NE(m->mainTexture(), nullptr);
    EXPECT_EQ(m->mainTexture()->textureSize(), glm::ivec2(40, 20));
    EXPECT_EQ(m->mainTextureOffset(), glm::vec2(0.5f, 0));
    EXPECT_EQ(m->mainTextureScale(), glm::vec2(2, 1));
    EXPECT_TRUE(log.Errors().empty());
    Resources::Clear<Material>();
    Resources::Clear<Sprite>();
}

TEST(Material, RendererCopyLeavesTheSharedMaterialAlone) {
    World world;
    auto shared = std::make_shared<Material>();
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    shared->SetMainTextureOffset({0.1f, 0});
    EXPECT_EQ(b->activeMaterial()->mainTextureOffset(), glm::vec2(0.1f, 0));
    // The first call to material() gives this renderer a private copy, so 0.7 reaches neither the
    // shared material nor B. Later calls return the same copy, and SetSharedMaterial drops it
    // again.
    a->material()->SetMainTextureOffset({0.7f, 0});
    EXPECT_EQ(a->activeMaterial()->mainTextureOffset(), glm::vec2(0.7f, 0));
    EXPECT_EQ(shared->mainTextureOffset(), glm::vec2(0.1f, 0));
    EXPECT_EQ(a->material(), a->material());
    a->SetSharedMaterial(shared);
    EXPECT_EQ(a->activeMaterial(), shared.get());
}

} // namespace
} // namespace engine
