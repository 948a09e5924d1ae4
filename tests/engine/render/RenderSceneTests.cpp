/*
 * Draws one 540 by 960 frame mixing gradients, tiled and rotated sprites, additive discs and
 * laid-out text, then samples a few pixels and saves a PNG. Two helpers build vertex-coloured
 * shapes, and everything goes into one draw list with a sort key. Nothing reaches the device until
 * the single flush near the end, so readback and the screenshot must follow it.
 */
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureCache.h"

#include "RenderTestSupport.h"

#include <cmath>

namespace engine::test {
namespace {

constexpr glm::u8vec4 kInk{0x2B, 0x2D, 0x42, 255};
constexpr glm::u8vec4 kPaper{0xFF, 0xF8, 0xEC, 255};
constexpr glm::u8vec4 kSky{0x8E, 0xCA, 0xE6, 255};
constexpr glm::u8vec4 kSkyDeep{0x21, 0x9E, 0xBC, 255};
constexpr glm::u8vec4 kGrass{0x8A, 0xC9, 0x26, 255};
constexpr glm::u8vec4 kSun{0xFF, 0xCA, 0x3A, 255};

// Colour is set per corner and interpolated, so equal top and bottom colours give a flat panel.
// Corners run clockwise from the top left, and the two triangles share the diagonal from corner 0
// to corner 2.
void AddGradient(DrawList& list, float x, float y, float w, float h, glm::u8vec4 top, glm::u8vec4 bottom,
                 int layer) {
    const std::array<Vertex, 4> v{Vertex{{x, y}, top, {}}, Vertex{{x + w, y}, top, {}},
                                  Vertex{{x + w, y + h}, bottom, {}}, Vertex{{x, y + h}, bottom, {}}};
    const std::array<uint32_t, 6> i{0, 1, 2, 0, 2, 3};
    list.AddTriangles(v, i, {}, {layer, 0, 0});
}

// Builds a triangle fan with the centre at index 0 and the rim from index 1. The fade from inner
// to outer colour comes from interpolation along each triangle.
void AddDisc(DrawList& list, glm::vec2 centre, float radius, glm::u8vec4 inner, glm::u8vec4 outer,
             BlendMode blend, SortKey key) {
    std::vector<Vertex> v{{centre, inner, {}}};
    std::vector<uint32_t> i;
    constexpr int kSegments = 48;
    // Runs to 48 inclusive, giving 49 rim points, the last repeating the first angle to close the
    // circle. The first pass only adds a point; s = 1 emits triangle 0, 1, 2 and s = 48 emits 0,
    // 48, 49.
    for (int s = 0; s <= kSegments; ++s) {
        const float a = 6.2831853f * s / kSegments;
        v.push_back({centre + radius * glm::vec2(std::cos(a), std::sin(a)), outer, {}});
        if (s > 0) {
            i.insert(i.end(), {0u, uint32_t(s), uint32_t(s + 1)});
        }
    }
    list.AddTriangles(v, i, {nullptr, blend}, key);
}

using RenderScene = RenderTest;

// A frame with every kind of drawing, written as a PNG for a person to look at.
TEST_P(RenderScene, DrawsQuadsBlendingAndTextInOneFrame) {
    // Replaces the fixture's device with one of the scene's size. This has to precede the atlas
    // and the cache, which are both built on the current device.
    device_ = MakeHeadless(GetParam(), 540, 960);
    ASSERT_NE(device_, nullptr);
    FontChain fonts;
    GlyphAtlas atlas(*device_, fonts);
    TextureCache cache(*device_, {RENDER_TEST_BAKED_DIR});
    auto quadrants = cache.Get("quadrants.png");
    auto badge = cache.Get("props/badge.png");
    ASSERT_TRUE(quadrants && badge);

    device_->Clear(kPaper);
    AddGradient(list_, 0, 0, 540, 700, kSky, kSkyDeep, 0);
    AddGradient(list_, 0, 700, 540, 260, kGrass, {0x3A, 0x7D, 0x44, 255}, 0);
    // A scrolling tiled strip: offset 0.25, four copies across.
    list_.AddRepeatingQuad(RectCorners(0, 640, 540, 60), {0.25f, 0.0f}, {4.25f, 1.0f}, {255, 255, 255, 255},
                           {quadrants.get()}, {1, 0, 0});
    // Sprites: later order on top, one rotated by 20 degrees, one half transparent.
    list_.AddQuad(RectCorners(40, 420, 160, 160), {0, 0}, {1, 1}, {255, 255, 255, 255}, {badge.get()},
                  {2, 0, 0});
    // 0.35 radians is about 20 degrees. With y pointing down the turn is clockwise: corner (-80,
    // -80) becomes roughly (-48, -103), landing near (282, 397).
    const float c = std::cos(0.35f), s = std::sin(0.35f);
    std::array<glm::vec2, 4> rotated;
    const glm::vec2 centre(330, 500);
    const glm::vec2 local[4] = {{-80, -80}, {80, -80}, {80, 80}, {-80, 80}};
    for (int k = 0; k < 4; ++k) {
        rotated[k] = centre + glm::vec2(c * local[k].x - s * local[k].y, s * local[k].x + c * local[k].y);
    }
    list_.AddQuad(rotated, {0, 0}, {1, 1}, {255, 255, 255, 255}, {badge.get()}, {2, 1, 0});
    list_.AddQuad(RectCorners(150, 470, 120, 60), {0, 0}, {1, 1}, {0xFF, 0x59, 0x5E, 140}, {}, {2, 2, 0});
    // The rim has alpha 0, so the glow fades out instead of ending in a hard edge. Layer 1 keeps
    // both discs beneath the sprites in layer 2.
    AddDisc(list_, {460, 120}, 60, kSun, {0xFF, 0x92, 0x4C, 0}, BlendMode::Additive, {1, 0, 0});
    AddDisc(list_, {430, 140}, 50, {120, 120, 255, 255}, {0, 0, 0, 0}, BlendMode::Additive, {1, 1, 0});

    // The label bar, a panel with wrapped English and Chinese, and a rich-text size run.
    TextLayout label(fonts);
    TextStyle labelStyle;
    labelStyle.fontSize = 60;
    labelStyle.pixelScale = 0.5f;
    labelStyle.bold = true;
    labelStyle.alignH = TextAlignH::Center;
    labelStyle.alignV = TextAlignV::Middle;
    // Alignment works within this 540 by 110 box, so the text centres near (270, 55), inside the
    // area counted at the end.
    label.Build("关卡 12", labelStyle, {540, 110});
    label.AddTo(list_, atlas, glm::vec2(0, 0), kInk, {5, 0, 0});

    // Layer 4 places the panel over the sprites and under the layer 5 text.
    AddGradient(list_, 30, 150, 330, 250, {255, 248, 236, 230}, {255, 248, 236, 230}, 4);
    TextLayout body(fonts);
    TextStyle bodyStyle;
    bodyStyle.fontSize = 22;
    // Mixes two scripts, forced line breaks and size tags in one layout. The 300 by 230 box starts
    // at (45, 160), leaving a 15 pixel margin at each side of the 330 wide panel.
    body.Build("Draw one line to save the cat. 画一条线救出小猫，然后点击开始！\n"
               "UNLOCK AT\n<size=44>Lv.5</size> <size=30>Tiny</size>",
               bodyStyle, {300, 230});
    body.AddTo(list_, atlas, glm::vec2(45, 160), kInk, {5, 0, 0});
    const DrawList::Stats stats = list_.Flush(*device_);
    EXPECT_EQ(stats.failedCalls, 0);

    const PixelBuffer pixels = device_->ReadPixels();
    const std::string path =
        std::string(RENDER_TEST_OUTPUT_DIR) + "/scene-" + RendererName({GetParam(), 0}) + ".png";
    EXPECT_TRUE(device_->SaveScreenshot(path));
    // Two rows down a 700 pixel gradient the colour has moved by less than one step per channel,
    // well within the tolerance of 3.
    EXPECT_TRUE(PixelNear(pixels, 2, 2, kSky, 3));
    // This is the centre of the unrotated badge, left of the translucent rectangle that begins at
    // x 150.
    EXPECT_TRUE(PixelNear(pixels, 120, 500, kSun, 3)); // the badge face
    EXPECT_EQ(body.missingGlyphs(), 0);
    int labelInk = 0;
    for (int y = 20; y < 90; ++y) {
        for (int x = 170; x < 370; ++x) {
            // Ink has a red value of 43, while the sky behind it stays near 128 or above in these
            // rows, so a limit of 100 separates text from background.
            labelInk += pixels.At(x, y).r < 100;
        }
    }
    EXPECT_GT(labelInk, 400);
}

INSTANTIATE_TEST_SUITE_P(Renderers, RenderScene, ::testing::Bool(), RendererName);

} // namespace
} // namespace engine::test
