/*
 * Checks sprites in two stages: first as data read from the baked art without a device, then as
 * pictures drawn by a renderer. Loading gives size, rect, pivot and bounds but no texture; the
 * texture is made on a device at the first draw or GetTexture() call, shared by sprites of the
 * same file, and let go when idle. Both fixtures point Assets at the test art, register the sprite
 * loader and empty the sprite cache before and after each test, because that state is static and
 * would carry over. A test that counts or compares textures depends on this clean start.
 */
#include "engine/data/Assets.h"
#include "engine/data/Resources.h"

#include "PortraitDesign.h"
#include "RenderCompTestSupport.h"

namespace engine::test {
namespace {

// Sprites from the sample art baked for these tests; no device needed.
class SpriteAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(RENDERCOMP_TEST_ASSETS);
        Assets::SetBakedRoot(RENDERCOMP_TEST_BAKED);
        Sprite::RegisterLoader();
        Resources::Clear<Sprite>();
    }
    void TearDown() override { Resources::Clear<Sprite>(); }
    LogCapture log;
};

TEST_F(SpriteAssets, LoadsSizeAndSidecarSettingsWithoutADevice) {
    // The badge is 40 x 20 pixels at 20 pixels per unit, which makes it 2 x 1 units. Its pivot is
    // the bottom-left corner, so the bounds start at the origin instead of lying around it.
    auto badge = Resources::LoadAsset<Sprite>("art/badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->textureSize(), glm::ivec2(40, 20));
    EXPECT_EQ(badge->rect(), (IntRect{0, 0, 40, 20}));
    EXPECT_EQ(badge->pixelsPerUnit(), 20.0f);
    EXPECT_EQ(badge->pivot(), glm::vec2(0, 0));
    EXPECT_EQ(badge->size(), glm::vec2(2, 1));
    EXPECT_EQ(badge->bounds().min, glm::vec3(0, 0, 0));
    EXPECT_EQ(badge->bounds().max, glm::vec3(2, 1, 0));
    // Reading the asset must not make a texture, as there is no device here to make one on.
    EXPECT_EQ(badge->loadedTexture(), nullptr);
    EXPECT_EQ(Resources::LoadAsset<Sprite>("art/badge.png"), Resources::LoadAsset<Sprite>("art/badge.png"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteAssets, WithoutSidecarUsesTheDefaultPixelsPerUnitAndCentrePivot) {
    PortraitDesign design;
    auto plain = Sprite::Load("art/plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->pixelsPerUnit(), 192.0f);
    EXPECT_EQ(plain->pivot(), glm::vec2(0.5f, 0.5f));
    // The image is 30 x 60 pixels. With the pivot in the centre the bounds reach half of that each
    // way: 30 / 192 down and 15 / 192 to the right.
    EXPECT_NEAR(plain->bounds().min.y, -30.0f / 192.0f, 1e-6f);
    EXPECT_NEAR(plain->bounds().max.x, 15.0f / 192.0f, 1e-6f);
}

TEST_F(SpriteAssets, BadDataIsReportedWithTheFileAndField) {
    // A bad setting does not lose the sprite: the field falls back to its default and the error
    // names the file and the field. A missing file or one that is not a PNG gives null instead.
    auto broken = Sprite::Load("art/broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->pixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
    EXPECT_TRUE(log.HasError(
        "broken.sprite.json: section sprite settings, field 'pixelsPerUnit': expected a number above 0"));

    EXPECT_EQ(Resources::LoadAsset<Sprite>("art/missing"), nullptr);
    EXPECT_TRUE(log.HasError("Resource not found: art/missing (sprite)"));
    EXPECT_EQ(Sprite::FromFile(std::string(RENDERCOMP_TEST_ASSETS) + "/art/badge.svg"), nullptr);
    EXPECT_TRUE(log.HasError("not a PNG"));
}

TEST_F(SpriteAssets, RectIsKeptInsideTheImage) {
    Sprite::Settings settings;
    // The rect asks for 40 x 40 from (30, 10), but the image is 40 x 20, so the size is cut to 10
    // x 10. The uv values follow from the cut rect: 30 / 40 = 0.75 and 10 / 20 = 0.5, up to 1 on
    // both axes.
    settings.rect = {30, 10, 40, 40};
    auto part = Sprite::FromFile(std::string(RENDERCOMP_TEST_BAKED) + "/art/badge.png", settings);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->rect(), (IntRect{30, 10, 10, 10}));
    EXPECT_EQ(part->uvMin(), glm::vec2(0.75f, 0.5f));
    EXPECT_EQ(part->uvMax(), glm::vec2(1.0f, 1.0f));
}

class SpriteDrawing : public SceneFixture {
protected:
    void SetUp() override {
        // The base comes first because it supplies the device and scene; the asset setup then adds
        // to it. TearDown goes in the reverse order.
        SceneFixture::SetUp();
        Assets::SetRoot(RENDERCOMP_TEST_ASSETS);
        Assets::SetBakedRoot(RENDERCOMP_TEST_BAKED);
        Sprite::RegisterLoader();
        Resources::Clear<Sprite>();
    }
    void TearDown() override {
        Resources::Clear<Sprite>();
        SceneFixture::TearDown();
    }
    // Reads the pixel at a world position and drops its alpha.
    glm::u8vec3 At(const PixelBuffer& pixels, float x, float y) {
        glm::ivec2 p = Pixel(x, y);
        return glm::u8vec3(pixels.At(p.x, p.y));
    }
};

constexpr glm::u8vec3 kRed{255, 0, 0};
constexpr glm::u8vec3 kBlue{0, 0, 255};
constexpr glm::u8vec3 kNone{0, 0, 0};

TEST_F(SpriteDrawing, MakesTheTextureAtTheFirstDrawAndHonoursPivotAndFlip) {
    // The badge is red on its left half and blue on its right, 2 x 1 units, pivot bottom-left.
    SpriteRenderer* renderer = AddSprite("Badge", {0, 0, 0}, Resources::LoadAsset<Sprite>("art/badge"));
    PixelBuffer pixels = Render();
    ASSERT_NE(renderer->sprite->loadedTexture(), nullptr);
    EXPECT_EQ(Text(glm::u8vec4(At(pixels, 0.5f, 0.5f), 255)), Text(glm::u8vec4(kRed, 255)));
    EXPECT_EQ(Text(glm::u8vec4(At(pixels, 1.5f, 0.5f), 255)), Text(glm::u8vec4(kBlue, 255)));
    EXPECT_EQ(At(pixels, -0.5f, 0.5f), kNone);
    EXPECT_EQ(At(pixels, 0.5f, -0.5f), kNone);

    // The badge covers x from 0 to 2, so mirroring moves it to -2 to 0. Its red half stays next to
    // the pivot and the blue half lies beyond -1.
    renderer->flipX = true; // mirrored about the pivot
    pixels = Render();
    EXPECT_EQ(At(pixels, -0.5f, 0.5f), kRed);
    EXPECT_EQ(At(pixels, -1.5f, 0.5f), kBlue);
    EXPECT_EQ(At(pixels, 0.5f, 0.5f), kNone);
    // The same happens in y: the sprite moves from 0 to 1 down to -1 to 0, while flipX still
    // holds.
    renderer->flipY = true;
    pixels = Render();
    EXPECT_EQ(At(pixels, -0.5f, -0.5f), kRed);
    EXPECT_EQ(At(pixels, -0.5f, 0.5f), kNone);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteDrawing, TextureIsMadeAgainOnANewDevice) {
    auto badge = Resources::LoadAsset<Sprite>("art/badge");
    AddSprite("Badge", {0, 0, 0}, badge);
    Render();
    const Texture* first = badge->loadedTexture();
    ASSERT_NE(first, nullptr);
    // A second request on the same device gives the same texture and makes no new one.
    EXPECT_EQ(badge->GetTexture(*device), first);
    // The texture goes with its device, so the pointer in first must not be followed after this.
    // The test looks at pixels and not at addresses, since a new texture may get the old address.
    device.reset();
    RenderDevice::Config config;
    config.headless = true;
    config.width = kSize;
    config.height = kSize;
    device = RenderDevice::Create(config);
    ASSERT_NE(device, nullptr);
    PixelBuffer pixels = Render();
    EXPECT_EQ(At(pixels, 0.5f, 0.5f), kRed);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteDrawing, SpritesOfOneFileShareOneTexture) {
    auto badge = Resources::LoadAsset<Sprite>("art/badge");
    Sprite::Settings half;
    // A sprite with its own rect, made outside the resource cache, still shares the texture:
    // sharing goes by the file and not by the sprite object.
    half.rect = {0, 0, 10, 10};
    auto part = Sprite::FromFile(std::string(RENDERCOMP_TEST_BAKED) + "/art/badge.png", half);
    auto plain = Resources::LoadAsset<Sprite>("art/plain");
    ASSERT_TRUE(badge && part && plain);
    const Texture* texture = badge->GetTexture(*device);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(part->GetTexture(*device), texture);
    EXPECT_NE(plain->GetTexture(*device), texture);
}

// A level's art goes from the renderer once a whole level has passed without drawing it, and
// comes back with its pixels when it is drawn again.
TEST_F(SpriteDrawing, IdleTexturesAreLetGoAndMadeAgainAtTheNextDraw) {
    auto badge = Resources::LoadAsset<Sprite>("art/badge");
    auto twin = Sprite::FromFile(std::string(RENDERCOMP_TEST_BAKED) + "/art/badge.png");
    auto plain = Resources::LoadAsset<Sprite>("art/plain");
    AddSprite("Badge", {0, 0, 0}, badge);
    // Asking for the texture counts as a use, just as drawing does.
    twin->GetTexture(*device);
    plain->GetTexture(*device);
    Sprite::ReleaseIdleTextures(); // all three were drawn in the period this call ends
    ASSERT_NE(plain->loadedTexture(), nullptr);
    const Texture* shared = badge->GetTexture(*device);

    Render(); // the badge only
    // The count is of sprites, not textures: plain and twin are let go, yet twin's texture stays
    // alive because the badge still uses it.
    EXPECT_EQ(Sprite::ReleaseIdleTextures(), 2);
    EXPECT_EQ(plain->loadedTexture(), nullptr);
    EXPECT_EQ(twin->loadedTexture(), nullptr);
    EXPECT_EQ(badge->loadedTexture(), shared); // the twin's release leaves the drawn one's texture

    AddSprite("Plain", {-1, -1, 0}, plain);
    PixelBuffer pixels = Render();
    EXPECT_NE(plain->loadedTexture(), nullptr);
    EXPECT_EQ(At(pixels, -1, -1), glm::u8vec3(0, 255, 0));
    EXPECT_EQ(At(pixels, 0.5f, 0.5f), kRed);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteDrawing, TiledRepeatsTheSpriteAndCutsTheLastTile) {
    SpriteRenderer* renderer = AddSprite("Badge", {-2, 0, 0}, Resources::LoadAsset<Sprite>("art/badge"));
    renderer->drawMode = SpriteDrawMode::Tiled;
    // At 2 x 1 units per tile, an area of 3 x 2 from x = -2 needs two columns and two rows. The
    // second column would run from 0 to 2 but is cut at 1, so only its red half shows and x = 1.5
    // is empty.
    renderer->size = {3, 2};
    PixelBuffer pixels = Render();
    // Tiles start at the bottom-left: columns at -2 and 0 (cut to one unit), rows at 0 and 1.
    EXPECT_EQ(At(pixels, -1.5f, 0.5f), kRed);
    EXPECT_EQ(At(pixels, -0.5f, 0.5f), kBlue);
    EXPECT_EQ(At(pixels, 0.5f, 1.5f), kRed);
    EXPECT_EQ(At(pixels, 1.5f, 1.5f), kNone);
    EXPECT_EQ(At(pixels, -1.5f, 2.5f), kNone);
    EXPECT_EQ(renderer->bounds().max, glm::vec3(1, 2, 0));
}

TEST_F(SpriteDrawing, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    // Left border 20 px (the red half) at 20 px per unit: one unit wide whatever the drawn size.
    Sprite::Settings settings;
    settings.pixelsPerUnit = 20;
    settings.pivot = {0, 0};
    settings.border = {20, 0, 0, 0};
    auto sprite = Sprite::FromFile(std::string(RENDERCOMP_TEST_BAKED) + "/art/badge.png", settings);
    SpriteRenderer* renderer = AddSprite("Panel", {-3, 0, 0}, sprite);
    renderer->drawMode = SpriteDrawMode::Sliced;
    // The panel spans x from -3 to 2. The red border keeps its one unit, up to -2, and the blue
    // fills the other four. Plain stretching would carry red to -0.5, so blue at -1.5 tells the
    // two apart.
    renderer->size = {5, 1};
    PixelBuffer pixels = Render();
    EXPECT_EQ(At(pixels, -2.5f, 0.5f), kRed);
    EXPECT_EQ(At(pixels, -1.5f, 0.5f), kBlue);
    EXPECT_EQ(At(pixels, 1.5f, 0.5f), kBlue);
    EXPECT_EQ(At(pixels, 2.5f, 0.5f), kNone);
}

} // namespace
} // namespace engine::test
