#include "engine/core/LogCapture.h"
#include "engine/render/DrawList.h"

#include "RenderTestSupport.h"

#include <SDL_image.h>

#include <cmath>
#include <limits>

namespace engine::test {
namespace {

using DrawListTest = RenderTest;

constexpr glm::u8vec4 kRed{255, 0, 0, 255};
constexpr glm::u8vec4 kGreen{0, 255, 0, 255};
constexpr glm::u8vec4 kBlue{0, 0, 255, 255};

TEST_P(DrawListTest, FilledQuadHasItsColour) {
    auto white = SolidTexture(*device_, {255, 255, 255, 255});
    auto orange = SolidTexture(*device_, {255, 146, 76, 255});
    list_.AddQuad(RectCorners(10, 10, 60, 40), {0, 0}, {1, 1}, {200, 40, 30, 255}, {}, {});
    list_.AddQuad(RectCorners(100, 10, 60, 40), {0, 0}, {1, 1}, {255, 255, 255, 255}, {orange.get()}, {});
    // A textured quad's colour is texture times vertex colour.
    list_.AddQuad(RectCorners(10, 100, 60, 40), {0, 0}, {1, 1}, {128, 255, 64, 255}, {white.get()}, {});
    const PixelBuffer pixels = FlushAndRead();
    EXPECT_TRUE(PixelNear(pixels, 40, 30, {200, 40, 30, 255}, 0));
    EXPECT_TRUE(PixelNear(pixels, 130, 30, {255, 146, 76, 255}));
    EXPECT_TRUE(PixelNear(pixels, 40, 120, {128, 255, 64, 255}));
    EXPECT_TRUE(PixelNear(pixels, 5, 5, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 80, 30, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 40, 160, kBackground, 0));
}

TEST_P(DrawListTest, BlendModesCombineWithTheBackground) {
    device_->Clear({100, 0, 200, 255});
    auto white = SolidTexture(*device_, {255, 255, 255, 255});
    list_.AddQuad(RectCorners(0, 0, 50, 50), {0, 0}, {1, 1}, {255, 0, 0, 128}, {}, {});
    list_.AddQuad(RectCorners(60, 0, 50, 50), {0, 0}, {1, 1}, {255, 0, 0, 128}, {white.get()}, {});
    list_.AddQuad(RectCorners(0, 60, 50, 50), {0, 0}, {1, 1}, {100, 50, 0, 255},
                  {nullptr, BlendMode::Additive}, {});
    list_.AddQuad(RectCorners(60, 60, 50, 50), {0, 0}, {1, 1}, {200, 200, 0, 128},
                  {white.get(), BlendMode::Additive}, {});
    const PixelBuffer pixels = FlushAndRead();
    EXPECT_TRUE(PixelNear(pixels, 25, 25, {178, 0, 100, 255})); // 255 * .5 + 100 * .5, 200 * .5
    EXPECT_TRUE(PixelNear(pixels, 85, 25, {178, 0, 100, 255}));
    EXPECT_TRUE(PixelNear(pixels, 25, 85, {200, 50, 200, 255}));  // sums
    EXPECT_TRUE(PixelNear(pixels, 85, 85, {200, 100, 200, 255})); // 100 + 200 * .5, 0 + 100, 200
}

// Opaque is for images without transparency (backdrops): they must look as they do blended.
TEST_P(DrawListTest, OpaqueImagesLookTheSameAsBlended) {
    device_->Clear({100, 0, 200, 255});
    auto sky = QuadrantTexture(*device_, 50);
    list_.AddQuad(RectCorners(0, 0, 50, 50), {0, 0}, {1, 1}, {255, 255, 255, 255},
                  {sky.get(), BlendMode::Opaque}, {});
    list_.AddQuad(RectCorners(60, 0, 50, 50), {0, 0}, {1, 1}, {255, 255, 255, 255}, {sky.get()}, {0, 1, 0});
    list_.AddQuad(RectCorners(0, 60, 50, 50), {0, 0}, {1, 1}, {0, 255, 0, 255}, {nullptr, BlendMode::Opaque},
                  {});
    const PixelBuffer pixels = FlushAndRead();
    for (glm::ivec2 at : {glm::ivec2(10, 10), glm::ivec2(40, 10), glm::ivec2(10, 40), glm::ivec2(40, 40)}) {
        EXPECT_TRUE(PixelNear(pixels, at.x, at.y, QuadrantAt(at.x / 50.0f, at.y / 50.0f)));
        EXPECT_TRUE(PixelNear(pixels, at.x + 60, at.y, pixels.At(at.x, at.y), 0));
    }
    EXPECT_TRUE(PixelNear(pixels, 25, 85, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(pixels, 55, 25, {100, 0, 200, 255}, 0));
}

// Opaque plain rectangles (a screen's background, a sliced panel's middle) cover exactly the
// pixels the same rectangles cover blended, fractional edges and a clip included.
TEST_P(DrawListTest, OpaqueRectanglesCoverThePixelsTheyCoverBlended) {
    const std::array<glm::vec4, 3> rects{glm::vec4(10.4f, 10.6f, 50.3f, 30.2f), glm::vec4(70, 10, 40, 40),
                                         glm::vec4(9.5f, 60.5f, 100.0f, 20.49f)};
    const std::array<glm::u8vec4, 3> colors{kRed, kGreen, glm::u8vec4(30, 60, 90, 255)};
    const IntRect clip{0, 0, 100, 256};
    std::array<PixelBuffer, 2> drawn;
    for (int opaque = 0; opaque < 2; ++opaque) {
        device_->Clear(kBackground);
        for (size_t i = 0; i < rects.size(); ++i) {
            const glm::vec4 r = rects[i];
            const DrawState state{nullptr, opaque ? BlendMode::Opaque : BlendMode::Alpha, clip};
            list_.AddQuad(RectCorners(r.x, r.y, r.z, r.w), {0, 0}, {1, 1}, colors[i], state,
                          {0, static_cast<int>(i)});
        }
        drawn[opaque] = FlushAndRead();
    }
    int differing = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            differing += drawn[0].At(x, y) != drawn[1].At(x, y);
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(PixelNear(drawn[1], 30, 20, kRed, 0));
    EXPECT_TRUE(PixelNear(drawn[1], 105, 20, kBackground, 0)) << "clipped";
}

// On OpenGL a quad drawn texel for pixel samples nearest (the same pixels, cheaper on llvmpipe);
// one scaled, between pixels or mirrored samples linear, or it would look blocky.
TEST_P(DrawListTest, OnlyTexelForPixelQuadsSampleNearest) {
    auto texture = QuadrantTexture(*device_, 64);
    struct Case {
        std::array<glm::vec2, 4> corners;
        glm::vec2 uvMin, uvMax;
        bool nearest;
    };
    const Case cases[] = {
        {RectCorners(10, 10, 64, 64), {0, 0}, {1, 1}, true},
        {RectCorners(10, 10, 32, 32), {0.5f, 0.5f}, {1, 1}, true}, // a texel-aligned part
        {RectCorners(10, 10, 128, 64), {0, 0}, {1, 1}, false},
        {RectCorners(10.5f, 10, 64, 64), {0, 0}, {1, 1}, false},
        {RectCorners(10, 10, 64, 64), {1, 0}, {0, 1}, false},
    };
    for (const Case& c : cases) {
        list_.AddQuad(c.corners, c.uvMin, c.uvMax, {255, 255, 255, 255}, {texture.get()}, {});
        FlushAndRead();
        SDL_ScaleMode mode = SDL_ScaleModeBest;
        SDL_GetTextureScaleMode(texture->sdlTexture(), &mode);
        const bool nearest = c.nearest && !GetParam(); // the software renderer keeps linear
        EXPECT_EQ(mode, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear)
            << c.corners[0].x << " " << c.corners[2].x << " uv " << c.uvMin.x << ".." << c.uvMax.x;
    }
}

// What a later opaque rectangle hides of a quad drawn texel for pixel or of one plain colour is
// cut out of it (scenery under a panel, a dim under a dialog): the same pixels as drawing it
// whole, no row doubled or missed. A scaled image is left whole, as its parts would be sampled
// from other texels on the software renderer, and so is one between pixels.
TEST_P(DrawListTest, APartlyCoveredQuadIsCutToWhatShows) {
    auto sky = QuadrantTexture(*device_, 128);
    struct Case {
        std::array<glm::vec2, 4> under;
        const Texture* texture;
        glm::u8vec4 color;
        int cropped;
    };
    const Case cases[] = {
        {RectCorners(20, 30, 128, 128), sky.get(), {255, 255, 255, 255}, 1},
        {RectCorners(10, 20, 160, 140), nullptr, {40, 40, 60, 128}, 1}, // a translucent dim
        {RectCorners(20, 30, 180, 150), sky.get(), {255, 255, 255, 255}, 0},
        {RectCorners(20.5f, 30, 128, 128), sky.get(), {255, 255, 255, 255}, 0},
    };
    for (const Case& c : cases) {
        std::array<PixelBuffer, 2> drawn;
        for (int opaque = 0; opaque < 2; ++opaque) {
            device_->Clear(kBackground);
            list_.AddQuad(c.under, {0, 0}, {1, 1}, c.color, {c.texture}, {0, 0});
            list_.AddQuad(RectCorners(30.3f, 40.7f, 100.2f, 90), {0, 0}, {1, 1}, kGreen,
                          {nullptr, opaque ? BlendMode::Opaque : BlendMode::Alpha}, {0, 1});
            drawn[opaque] = FlushAndRead();
            EXPECT_EQ(stats_.cropped, opaque ? c.cropped : 0);
        }
        int differing = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                differing += drawn[0].At(x, y) != drawn[1].At(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "quad at " << c.under[0].x << ", " << c.under[0].y;
    }
}

// A plain-coloured image is drawn as plain colour; it must look as the image would.
TEST_P(DrawListTest, PlainColourTextureLooksLikeItsImage) {
    device_->Clear({100, 0, 200, 255});
    auto overlay = SolidTexture(*device_, {40, 40, 60, 153}, 8);
    auto white = SolidTexture(*device_, {255, 255, 255, 255}, 8);
    ASSERT_TRUE(overlay->plainColor().has_value());
    list_.AddQuad(RectCorners(0, 0, 100, 50), {0, 0}, {1, 1}, {255, 255, 255, 255}, {overlay.get()}, {});
    list_.AddQuad(RectCorners(0, 60, 100, 50), {0, 0}, {1, 1}, {255, 128, 0, 128}, {white.get()}, {});
    const PixelBuffer pixels = FlushAndRead();
    EXPECT_TRUE(PixelNear(pixels, 50, 25, {64, 24, 116, 255}, 3)); // 40 * .6 + 100 * .4, ...
    EXPECT_TRUE(PixelNear(pixels, 50, 85, {178, 64, 100, 255}, 3));
}

TEST_P(DrawListTest, PlainColourIsFoundOnlyInSmallImagesOfOneColour) {
    auto plain = SolidTexture(*device_, {1, 2, 3, 4}, 8);
    ASSERT_TRUE(plain->plainColor().has_value());
    EXPECT_EQ(*plain->plainColor(), glm::u8vec4(1, 2, 3, 4));
    EXPECT_FALSE(QuadrantTexture(*device_, 8)->plainColor().has_value());
    EXPECT_FALSE(SolidTexture(*device_, {1, 2, 3, 4}, 65)->plainColor().has_value()); // too large to look at
    const uint8_t pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(plain->Update({0, 0, 1, 1}, pixel, 4));
    EXPECT_FALSE(plain->plainColor().has_value()); // new pixels: no longer known to be plain
}

// A layer drawn on a canvas larger than its ink (a character's eyes) knows where its ink is.
TEST_P(DrawListTest, ImageFileKnowsItsInkWhenItLeavesMostOfTheImageOut) {
    const auto folder =
        std::filesystem::path(RENDER_TEST_OUTPUT_DIR) / ("ink-" + RendererName({GetParam(), 0}));
    std::filesystem::create_directories(folder);
    auto save = [&](const char* name, SDL_Rect ink) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 0));
        SDL_FillRect(s, &ink, SDL_MapRGBA(s->format, 200, 10, 10, 255));
        const std::string path = (folder / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return Texture::FromFile(*device_, path);
    };
    auto eyes = save("eyes.png", {20, 50, 20, 10});
    ASSERT_TRUE(eyes && eyes->inkUv().has_value());
    const glm::vec4 uv = *eyes->inkUv(); // a texel of margin all round
    EXPECT_NEAR(uv.x, 0.19f, 1e-6f);
    EXPECT_NEAR(uv.y, 0.49f, 1e-6f);
    EXPECT_NEAR(uv.z, 0.41f, 1e-6f);
    EXPECT_NEAR(uv.w, 0.61f, 1e-6f);
    auto body = save("body.png", {2, 2, 96, 96});
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->inkUv().has_value()); // nearly all ink: nothing to leave out
}

TEST_P(DrawListTest, FullyTransparentSubmissionsAreLeftOut) {
    auto white = SolidTexture(*device_, {255, 255, 255, 255});
    const std::vector<Vertex> clear{
        {{0, 0}, {9, 9, 9, 0}, {0, 0}}, {{50, 0}, {9, 9, 9, 0}, {1, 0}}, {{0, 50}, {9, 9, 9, 0}, {0, 1}}};
    list_.AddTriangles(clear, std::vector<uint32_t>{0, 1, 2}, {white.get()}, {});
    list_.AddQuad(RectCorners(0, 0, 50, 50), {0, 0}, {1, 1}, {255, 0, 0, 0}, {}, {});
    list_.AddRepeatingQuad(RectCorners(0, 0, 50, 50), {0, 0}, {3, 3}, {255, 0, 0, 0}, {white.get()}, {});
    FlushAndRead();
    EXPECT_EQ(stats_.items, 0);
    // Opaque drawing ignores alpha, so it is never left out.
    list_.AddQuad(RectCorners(0, 0, 50, 50), {0, 0}, {1, 1}, {255, 0, 0, 0}, {white.get(), BlendMode::Opaque},
                  {});
    FlushAndRead();
    EXPECT_EQ(stats_.items, 1);
}

struct SortCase {
    const char* name;
    SortKey first;  // submitted first, drawn red
    SortKey second; // submitted second, drawn green
    bool firstOnTop;
};

TEST_P(DrawListTest, SortsByLayerThenOrderThenDepth) {
    const SortCase cases[] = {
        {"higher layer beats lower order", {1, -5, 0}, {0, 5, 0}, true},
        {"lower layer loses to later layer", {0, 9, 0}, {2, 0, 0}, false},
        {"order beats depth", {0, 1, 100}, {0, 0, 0}, true},
        {"nearer covers farther", {0, 0, 1}, {0, 0, 50}, true},
        {"farther is drawn under", {3, 3, 10}, {3, 3, 2}, false},
        {"negative layer is below zero", {-1, 0, 0}, {0, 0, 0}, false},
        {"equal keys keep submission order", {2, 2, 2}, {2, 2, 2}, false},
        {"NaN depth counts as zero", {0, 0, std::numeric_limits<float>::quiet_NaN()}, {0, 0, 0}, false},
    };
    for (const SortCase& c : cases) {
        device_->Clear(kBackground);
        // A third, unrelated submission between the two keeps the sort honest.
        list_.AddQuad(RectCorners(0, 0, 40, 40), {0, 0}, {1, 1}, kRed, {}, c.first);
        list_.AddQuad(RectCorners(100, 100, 10, 10), {0, 0}, {1, 1}, kBlue, {}, {});
        list_.AddQuad(RectCorners(0, 0, 40, 40), {0, 0}, {1, 1}, kGreen, {}, c.second);
        const PixelBuffer pixels = FlushAndRead();
        EXPECT_TRUE(PixelNear(pixels, 20, 20, c.firstOnTop ? kRed : kGreen, 0)) << c.name;
    }
}

TEST_P(DrawListTest, LaterSubmissionDoesNotWinAgainstAHigherKey) {
    for (int i = 0; i < 200; ++i) {
        list_.AddQuad(RectCorners(0, 0, 40, 40), {0, 0}, {1, 1}, i == 17 ? kRed : kGreen, {},
                      {0, i == 17 ? 1 : 0, 0});
    }
    EXPECT_TRUE(PixelNear(FlushAndRead(), 20, 20, kRed, 0));
}

struct BatchCase {
    const char* name;
    int textures;        // how many distinct textures are cycled through
    bool orderByTexture; // give each texture its own order in layer
    bool alternateBlend;
    int expectedCalls;
};

TEST_P(DrawListTest, MergesConsecutiveRunsWithTheSameTextureAndBlend) {
    auto a = SolidTexture(*device_, kRed);
    auto b = SolidTexture(*device_, kGreen);
    auto c = SolidTexture(*device_, kBlue);
    const Texture* textures[] = {a.get(), b.get(), c.get()};
    const BatchCase cases[] = {
        {"one texture", 1, false, false, 1},
        {"interleaved textures, one key", 3, false, false, 300},
        {"interleaved textures, sorted apart", 3, true, false, 3},
        {"one texture, alternating blend", 1, false, true, 300},
    };
    for (const BatchCase& bc : cases) {
        for (int i = 0; i < 300; ++i) {
            const int t = i % bc.textures;
            DrawState state{textures[t],
                            bc.alternateBlend && i % 2 == 1 ? BlendMode::Additive : BlendMode::Alpha};
            list_.AddQuad(RectCorners(float(i % 20) * 10, float(i / 20) * 10, 8, 8), {0, 0}, {1, 1},
                          {255, 255, 255, 255}, state, {0, bc.orderByTexture ? t : 0, 0});
        }
        const DrawList::Stats stats = list_.Flush(*device_);
        EXPECT_EQ(stats.drawCalls, bc.expectedCalls) << bc.name;
        EXPECT_EQ(stats.items, 300) << bc.name;
        EXPECT_EQ(stats.triangles, 600) << bc.name;
        EXPECT_EQ(stats.failedCalls, 0) << bc.name;
    }
    EXPECT_TRUE(list_.empty());
}

TEST_P(DrawListTest, RepeatingQuadShowsTheTextureShiftedByTheOffset) {
    auto texture = QuadrantTexture(*device_);
    // uv 0.5..1.5 on 128 px: each screen quadrant shows the texture quadrant diagonally across.
    list_.AddRepeatingQuad(RectCorners(0, 0, 128, 128), {0.5f, 0.5f}, {1.5f, 1.5f}, {255, 255, 255, 255},
                           {texture.get()}, {});
    // Mirrored and scaled: u runs 2..0 over 128 px, so the quad holds two copies, flipped.
    list_.AddQuad(RectCorners(128, 0, 128, 128), {2.0f, 0.0f}, {0.0f, 1.0f}, {255, 255, 255, 255},
                  {texture.get()}, {});
    const PixelBuffer pixels = FlushAndRead();
    EXPECT_TRUE(PixelNear(pixels, 32, 32, kQuadrantColors[3]));
    EXPECT_TRUE(PixelNear(pixels, 96, 32, kQuadrantColors[2]));
    EXPECT_TRUE(PixelNear(pixels, 32, 96, kQuadrantColors[1]));
    EXPECT_TRUE(PixelNear(pixels, 96, 96, kQuadrantColors[0]));
    for (int copy = 0; copy < 2; ++copy) {
        const int x = 128 + copy * 64;
        EXPECT_TRUE(PixelNear(pixels, x + 16, 32, kQuadrantColors[1])) << "copy " << copy;
        EXPECT_TRUE(PixelNear(pixels, x + 48, 32, kQuadrantColors[0])) << "copy " << copy;
        EXPECT_TRUE(PixelNear(pixels, x + 16, 96, kQuadrantColors[3])) << "copy " << copy;
    }
}

// Barycentric coordinates of p in the triangle, or nothing when p is within margin pixels of an edge
// or outside.
std::optional<glm::vec3> Inside(const std::array<glm::vec2, 3>& t, glm::vec2 p, float margin) {
    auto edge = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const float area = edge(t[0], t[1], t[2]);
    const glm::vec3 w(edge(t[1], t[2], p) / area, edge(t[2], t[0], p) / area, edge(t[0], t[1], p) / area);
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(t[(i + 2) % 3] - t[(i + 1) % 3]);
        if (w[i] * std::abs(area) / length < margin) {
            return std::nullopt;
        }
    }
    return w;
}

float Fraction(float x) {
    return x - std::floor(x);
}

bool NearTexelSeam(float f) {
    constexpr float kMargin = 0.06f;
    return f < kMargin || std::abs(f - 0.5f) < kMargin || f > 1 - kMargin;
}

TEST_P(DrawListTest, MeshWithUvTransformShowsTheTiledTextureEverywhere) {
    auto texture = QuadrantTexture(*device_);
    struct MeshCase {
        std::array<glm::vec2, 3> corners;
        std::array<glm::vec2, 3> uv;
        glm::vec2 offset;
        glm::vec2 scale;
    };
    const MeshCase cases[] = {
        {{glm::vec2(10, 20), glm::vec2(240, 40), glm::vec2(60, 230)},
         {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1)},
         {0.3f, -0.6f},
         {2.5f, 1.7f}},
        {{glm::vec2(250, 250), glm::vec2(5, 180), glm::vec2(200, 5)},
         {glm::vec2(0.2f, 0.9f), glm::vec2(-1.3f, 0.1f), glm::vec2(1.1f, -0.7f)},
         {0, 0},
         {1, 1}},
    };
    for (const MeshCase& mc : cases) {
        device_->Clear(kBackground);
        std::array<Vertex, 3> vertices;
        for (int i = 0; i < 3; ++i) {
            vertices[i] = {mc.corners[i], {255, 255, 255, 255}, mc.uv[i]};
        }
        const std::array<uint32_t, 3> indices{0, 1, 2};
        list_.AddMesh(vertices, indices, mc.offset, mc.scale, {texture.get()}, {});
        const PixelBuffer pixels = FlushAndRead();
        int checked = 0;
        for (int y = 0; y < 256; y += 3) {
            for (int x = 0; x < 256; x += 3) {
                const glm::vec2 p(x + 0.5f, y + 0.5f);
                const auto w = Inside(mc.corners, p, 2.0f);
                if (!w) {
                    continue;
                }
                const glm::vec2 uv =
                    (mc.uv[0] * w->x + mc.uv[1] * w->y + mc.uv[2] * w->z) * mc.scale + mc.offset;
                if (NearTexelSeam(Fraction(uv.x)) || NearTexelSeam(Fraction(uv.y))) {
                    continue;
                }
                ++checked;
                ASSERT_TRUE(PixelNear(pixels, x, y, QuadrantAt(Fraction(uv.x), Fraction(uv.y)), 8))
                    << "uv " << uv.x << ", " << uv.y;
            }
        }
        EXPECT_GT(checked, 500);
    }
}

// A plane scrolled through its material (a quad mesh with uv scale and offset), in the vertex
// orders a mesh may have: its pieces are the repeating quad's rectangles, one per texture copy,
// and show the same image; a quad whose uv runs across its sides keeps the triangle split.
TEST_P(DrawListTest, ScrolledQuadMeshIsDrawnAsTheRepeatingQuad) {
    auto texture = QuadrantTexture(*device_);
    const glm::vec2 offset{0.25f, 0.0f};
    const glm::vec2 scale{2.0f, 1.0f};
    // Corners (0..200 x 0..100) and uv of each vertex before the material's transform.
    const std::array<glm::vec2, 4> tl{glm::vec2(0, 0), glm::vec2(200, 0), glm::vec2(200, 100),
                                      glm::vec2(0, 100)};
    const std::array<glm::vec2, 4> uv{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    const std::array<std::array<int, 4>, 3> orders{{{0, 1, 2, 3}, {3, 2, 1, 0}, {1, 0, 3, 2}}};
    for (const std::array<int, 4>& order : orders) {
        device_->Clear(kBackground);
        std::array<Vertex, 4> vertices;
        for (int i = 0; i < 4; ++i) {
            vertices[i] = {tl[order[i]], {255, 255, 255, 255}, uv[order[i]]};
        }
        const std::array<uint32_t, 6> indices{0, 1, 2, 2, 3, 0};
        list_.AddMesh(vertices, indices, offset, scale, {texture.get()}, {});
        EXPECT_EQ(list_.vertexCount(), 12u) << "u 0.25..2.25 spans three copies of four corners";
        const PixelBuffer pixels = FlushAndRead();
        for (int x = 5; x < 200; x += 10) {
            for (int y = 5; y < 100; y += 10) {
                const float u = (x + 0.5f) / 200.0f * scale.x + offset.x;
                const float v = (y + 0.5f) / 100.0f;
                if (NearTexelSeam(Fraction(u)) || NearTexelSeam(v)) {
                    continue;
                }
                ASSERT_TRUE(PixelNear(pixels, x, y, QuadrantAt(Fraction(u), v), 8))
                    << "order " << order[0] << order[1] << order[2] << order[3] << " at " << x << ", " << y;
            }
        }
    }
    std::array<Vertex, 4> across;
    for (int i = 0; i < 4; ++i) {
        across[i] = {tl[i], {255, 255, 255, 255}, glm::vec2(uv[i].y, uv[i].x)};
    }
    list_.AddMesh(across, std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3}, offset, scale, {texture.get()}, {});
    EXPECT_NE(list_.vertexCount(), 12u);
    list_.Clear();
}

TEST_P(DrawListTest, BadSubmissionsAreDroppedAndReportedOnce) {
    LogCapture log;
    const std::array<Vertex, 3> vertices{Vertex{{0, 0}, kRed, {0, 0}}, Vertex{{100, 0}, kRed, {1, 0}},
                                         Vertex{{0, 100}, kRed, {0, 1}}};
    const std::array<uint32_t, 3> outOfRange{0, 1, 3};
    const std::array<uint32_t, 2> partial{0, 1};
    for (int frame = 0; frame < 3; ++frame) {
        list_.AddTriangles(vertices, outOfRange, {}, {});
        list_.AddTriangles(vertices, partial, {}, {});
        list_.AddQuad(RectCorners(0, 0, std::numeric_limits<float>::quiet_NaN(), 10), {0, 0}, {1, 1}, kRed,
                      {}, {});
        EXPECT_TRUE(list_.empty());
    }
    auto texture = SolidTexture(*device_, kGreen);
    list_.AddRepeatingQuad(RectCorners(0, 0, 100, 100), {0, 0}, {1000, 1000}, kGreen, {texture.get()}, {});
    list_.AddRepeatingQuad(RectCorners(0, 0, 100, 100), {3e9f, 0}, {3e9f + 1, 1}, kGreen, {texture.get()},
                           {});
    std::array<Vertex, 3> farAway = vertices;
    farAway[0].uv.x = -5e9f;
    list_.AddTriangles(farAway, std::array<uint32_t, 3>{0, 1, 2}, {texture.get()}, {});
    EXPECT_TRUE(list_.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "out of range"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "not a finite number"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "tiles"), 1);
    EXPECT_TRUE(PixelNear(FlushAndRead(), 20, 20, kBackground, 0));
}

TEST_P(DrawListTest, ClipRectangleLimitsDrawing) {
    list_.AddQuad(RectCorners(0, 0, 200, 200), {0, 0}, {1, 1}, kRed,
                  {nullptr, BlendMode::Alpha, IntRect{50, 50, 20, 30}}, {});
    list_.AddQuad(RectCorners(0, 0, 200, 200), {0, 0}, {1, 1}, kGreen,
                  {nullptr, BlendMode::Alpha, IntRect{0, 0, 0, 0}}, {});
    list_.AddQuad(RectCorners(150, 150, 20, 20), {0, 0}, {1, 1}, kBlue, {}, {});
    const PixelBuffer pixels = FlushAndRead();
    EXPECT_TRUE(PixelNear(pixels, 55, 55, kRed, 0));
    EXPECT_TRUE(PixelNear(pixels, 69, 79, kRed, 0));
    EXPECT_TRUE(PixelNear(pixels, 71, 55, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 55, 81, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 10, 10, kBackground, 0)); // an empty clip shows nothing
    EXPECT_TRUE(PixelNear(pixels, 160, 160, kBlue, 0));     // and the clip ends with its run
}

// An upright quad is handed to SDL corner by corner from the top-left whatever order it came in
// (the software renderer copies it as a rectangle then): it shows the same image in every order.
TEST_P(DrawListTest, QuadsInAnyCornerOrderShowTheSameImage) {
    auto sky = QuadrantTexture(*device_, 50);
    const glm::u8vec4 white{255, 255, 255, 255};
    const auto corners = RectCorners(0, 0, 50, 50); // top-left, top-right, bottom-right, bottom-left
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int first = 0; first < 4; ++first) {
        std::vector<Vertex> v;
        for (int k = 0; k < 4; ++k) {
            const int c = (first + k) % 4;
            v.push_back({corners[c] + glm::vec2(60.0f * first, 0.0f), white, uv[c]});
        }
        list_.AddTriangles(v, std::vector<uint32_t>{0, 1, 2, 0, 2, 3}, {sky.get()}, {});
    }
    const PixelBuffer pixels = FlushAndRead();
    for (int first = 0; first < 4; ++first) {
        for (glm::ivec2 at :
             {glm::ivec2(10, 10), glm::ivec2(40, 10), glm::ivec2(10, 40), glm::ivec2(40, 40)}) {
            EXPECT_TRUE(PixelNear(pixels, at.x + 60 * first, at.y, QuadrantAt(at.x / 50.0f, at.y / 50.0f)))
                << "first corner " << first << " at " << at.x << ", " << at.y;
        }
    }
}

// Positions that went through a few transforms are whole pixels but for rounding. SDL's software
// renderer cuts the fraction off a copied rectangle's corner and size: a quad 15.9998 px wide would
// be stretched to 15 px, one 39.9999 px from the left copied from pixel 39. Both renderers must show
// the quad on the pixels it covers.
TEST_P(DrawListTest, QuadsOfWholePixelsButForRoundingCoverTheirPixels) {
    auto sky = QuadrantTexture(*device_, 16);
    const glm::u8vec4 white{255, 255, 255, 255};
    const float shortOf = 2e-4f;
    list_.AddQuad(RectCorners(10, 10, 16 - shortOf, 16 - shortOf), {0, 0}, {1, 1}, white, {sky.get()}, {});
    list_.AddQuad(RectCorners(40 - shortOf, 10, 16, 16), {0, 0}, {1, 1}, white, {sky.get()}, {});
    const PixelBuffer pixels = FlushAndRead();
    EXPECT_TRUE(PixelNear(pixels, 25, 12, kQuadrantColors[1])); // the last column and row
    EXPECT_TRUE(PixelNear(pixels, 12, 25, kQuadrantColors[2]));
    EXPECT_TRUE(PixelNear(pixels, 26, 12, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 39, 12, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 40, 12, kQuadrantColors[0]));
    EXPECT_TRUE(PixelNear(pixels, 55, 12, kQuadrantColors[1]));
    EXPECT_TRUE(PixelNear(pixels, 56, 12, kBackground, 0));
}

// A tiled sprite is one mesh of quads side by side. Where two tiles meet between pixels, the
// software renderer used to cut each tile's corner and size down on its own and leave a column of
// the background between them.
TEST_P(DrawListTest, TilesMeetingBetweenPixelsLeaveNoSeam) {
    auto green = SolidTexture(*device_, {0, 255, 0, 255});
    const glm::u8vec4 white{255, 255, 255, 255};
    std::vector<Vertex> v;
    std::vector<uint32_t> index;
    for (float left : {10.6f, 30.3f}) { // 19.7 px and 20 px wide, meeting at 30.3
        const float right = left == 10.6f ? 30.3f : 50.3f;
        const uint32_t at = static_cast<uint32_t>(v.size());
        v.push_back({{left, 10.0f}, white, {0, 0}});
        v.push_back({{right, 10.0f}, white, {1, 0}});
        v.push_back({{right, 30.0f}, white, {1, 1}});
        v.push_back({{left, 30.0f}, white, {0, 1}});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) {
            index.push_back(at + k);
        }
    }
    list_.AddTriangles(v, index, {green.get()}, {});
    const PixelBuffer pixels = FlushAndRead();
    for (int x = 12; x < 49; ++x) {
        EXPECT_TRUE(PixelNear(pixels, x, 20, kGreen)) << "column " << x;
    }
    EXPECT_TRUE(PixelNear(pixels, 9, 20, kBackground, 0));
    EXPECT_TRUE(PixelNear(pixels, 51, 20, kBackground, 0));
}

// What an opaque rectangle drawn later covers whole is left out; the picture stays the same.
TEST_P(DrawListTest, SubmissionsUnderALaterOpaqueRectangleAreLeftOut) {
    const glm::u8vec4 yellow{255, 255, 0, 255};
    const SortKey front{0, 1, 0};
    list_.AddQuad(RectCorners(10, 10, 50, 50), {0, 0}, {1, 1}, kRed, {}, {});
    list_.AddQuad(RectCorners(90, 10, 30, 30), {0, 0}, {1, 1}, kBlue, {}, {}); // sticks out
    list_.AddQuad(RectCorners(0, 0, 100, 100), {0, 0}, {1, 1}, kGreen, {nullptr, BlendMode::Opaque}, {});
    list_.AddQuad(RectCorners(20, 20, 10, 10), {0, 0}, {1, 1}, yellow, {}, front); // drawn after
    // A cover limited by its clip covers only the clipped part.
    list_.AddQuad(RectCorners(160, 160, 20, 20), {0, 0}, {1, 1}, kRed, {}, {});
    list_.AddQuad(RectCorners(140, 100, 20, 20), {0, 0}, {1, 1}, kRed, {}, {});
    list_.AddQuad(RectCorners(0, 0, 256, 256), {0, 0}, {1, 1}, kBlue,
                  {nullptr, BlendMode::Opaque, IntRect{150, 150, 50, 50}}, {});
    PixelBuffer pixels = FlushAndRead();
    EXPECT_EQ(stats_.covered, 2);
    EXPECT_TRUE(PixelNear(pixels, 30, 50, kGreen, 0));
    EXPECT_TRUE(PixelNear(pixels, 95, 20, kGreen, 0));
    EXPECT_TRUE(PixelNear(pixels, 110, 20, kBlue, 0));
    EXPECT_TRUE(PixelNear(pixels, 25, 25, yellow, 0));
    EXPECT_TRUE(PixelNear(pixels, 170, 170, kBlue, 0));
    EXPECT_TRUE(PixelNear(pixels, 150, 110, kRed, 0));

    // A backdrop larger than the target covers what only sticks out past the target's edges; a
    // turned opaque square covers nothing, since it leaves corners open.
    list_.AddQuad(RectCorners(0, 200, 256, 100), {0, 0}, {1, 1}, kRed, {}, {});
    list_.AddQuad(RectCorners(-10, -10, 276, 276), {0, 0}, {1, 1}, kGreen, {nullptr, BlendMode::Opaque}, {});
    FlushAndRead();
    EXPECT_EQ(stats_.covered, 1);
    list_.AddQuad(RectCorners(100, 100, 10, 10), {0, 0}, {1, 1}, kRed, {}, {});
    list_.AddQuad({glm::vec2(105, 0), glm::vec2(256, 105), glm::vec2(105, 256), glm::vec2(0, 105)}, {0, 0},
                  {1, 1}, kGreen, {nullptr, BlendMode::Opaque}, {});
    FlushAndRead();
    EXPECT_EQ(stats_.covered, 0);

    // The opaque rectangles of a list drawn next (the overlay canvases over the cameras) hide what
    // lies under them in this one.
    DrawList overlay;
    overlay.AddQuad(RectCorners(0, 0, 128, 256), {0, 0}, {1, 1}, kBlue, {nullptr, BlendMode::Opaque}, {});
    overlay.AddQuad(RectCorners(128, 0, 128, 256), {0, 0}, {1, 1}, kGreen, {}, {});
    const std::vector<glm::vec4> covers = overlay.OpaqueCovers({256, 256});
    ASSERT_EQ(covers.size(), 1u);
    list_.AddQuad(RectCorners(10, 10, 50, 50), {0, 0}, {1, 1}, kRed, {}, {});
    list_.AddQuad(RectCorners(150, 10, 50, 50), {0, 0}, {1, 1}, kRed, {}, {});
    stats_ = list_.Flush(*device_, covers);
    EXPECT_EQ(stats_.covered, 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawListTest, ::testing::Bool(), RendererName);

} // namespace
} // namespace engine::test
