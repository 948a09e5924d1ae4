/*
 * Renders small scenes into a pixel buffer and checks single pixels, so sprites, meshes, lines,
 * particles, cameras and draw passes are judged by the picture they give. A test builds objects in
 * the world that SceneFixture supplies, calls Render(), and uses Pixel() to turn world positions
 * into pixel positions before comparing colours. The world origin lands on pixel (100, 100), which
 * the tests with plain pixel numbers depend on. Many tests change a setting and render again, so
 * the order of changes and renders matters. Sorting layers are set through a static call and
 * outlive the fixture, so the test that sets them puts them back.
 */
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include "RenderCompTestSupport.h"

#include <filesystem>
#include <tuple>

namespace engine::test {
namespace {

constexpr glm::u8vec4 kRed{255, 0, 0, 255};
constexpr glm::u8vec4 kGreen{0, 255, 0, 255};
constexpr glm::u8vec4 kBlue{0, 0, 255, 255};
constexpr glm::u8vec4 kYellow{255, 255, 0, 255};
constexpr glm::u8vec3 kBlack{0, 0, 0};

// Drops the alpha, because PixelIs compares against three-channel colours.
glm::u8vec3 Rgb(glm::u8vec4 c) {
    return glm::u8vec3(c);
}

class SceneRendering : public SceneFixture {};

TEST_F(SceneRendering, SpriteCoversItsWorldRectInItsColour) {
    // The sprite is one unit wide and centred on (1, 1), so it spans 0.5 to 1.5 on both axes: 1.4
    // falls inside and 1.6 just outside.
    SpriteRenderer* sprite = AddSprite("Red", {1, 1, 0}, SolidSprite(kRed));
    PixelBuffer pixels = Render();
    glm::ivec2 inside = Pixel(1.4f, 1.4f);
    glm::ivec2 outside = Pixel(1.6f, 1.0f);
    EXPECT_TRUE(PixelIs(pixels, inside.x, inside.y, Rgb(kRed)));
    EXPECT_TRUE(PixelIs(pixels, outside.x, outside.y, kBlack));

    sprite->color = {0, 1, 1, 1}; // tint multiplies: red times cyan is black
    // Four times as wide means x from -1 to 3 about the same centre. The point at 1.4 is still
    // covered, so its black comes from the tint and not from a miss.
    sprite->transform()->SetLocalScale({4, 1, 1});
    sprite->sharedMaterial.Set(std::make_shared<Material>());
    pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, inside.x, inside.y, kBlack));
    // With the tint back to white only the material colour is left: red (255, 0, 0) times (1, 0.5,
    // 1) is still (255, 0, 0). Red at x = 2.9 also shows that the scale took effect, since the
    // unscaled sprite ended at 1.5.
    sprite->color = Color::White();
    sprite->material()->SetColor(Color{1, 0.5f, 1, 1});
    pixels = Render();
    glm::ivec2 stretched = Pixel(2.9f, 1.0f);
    EXPECT_TRUE(PixelIs(pixels, stretched.x, stretched.y, {255, 0, 0}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SceneRendering, TranslucentSpriteBlendsOverTheOneBelow) {
    AddSprite("Red", {0, 0, 0}, SolidSprite(kRed));
    SpriteRenderer* blue = AddSprite("Blue", {0.5f, 0, 0}, SolidSprite(kBlue));
    // Red spans x from -0.5 to 0.5 and blue from 0 to 1, so they share 0 to 0.5. Half of blue plus
    // half of what lies below gives (128, 0, 128) there, and (0, 0, 128) over the black
    // background.
    blue->color.a = 0.5f;
    blue->sortingOrder = 1;
    PixelBuffer pixels = Render();
    glm::ivec2 overlap = Pixel(0.25f, 0);
    glm::ivec2 blueOnly = Pixel(0.8f, 0);
    EXPECT_TRUE(PixelIs(pixels, overlap.x, overlap.y, {128, 0, 128}));
    EXPECT_TRUE(PixelIs(pixels, blueOnly.x, blueOnly.y, {0, 0, 128}));
}

// One pair of sprites for the sorting test. The keys count in order: layer, then sortingOrder,
// then z with the smaller value nearer, then creation order. A later key decides only when the
// earlier ones are equal.
struct SortCase {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aOnTop;
};

class SortingOrder : public SceneFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingOrder, DecidesWhichSpriteIsOnTop) {
    const SortCase& c = GetParam();
    // The place in this list ranks a layer, so Default lies above Background and below Foreground
    // here.
    Renderer::SetSortingLayers({"Background", "Default", "Foreground"});
    // A is created first, so equal keys would put B on top.
    SpriteRenderer* a = AddSprite("A", {0, 0, c.zA}, SolidSprite(kRed));
    SpriteRenderer* b = AddSprite("B", {0, 0, c.zB}, SolidSprite(kGreen));
    a->sortingLayerName = c.layerA;
    a->sortingOrder = c.orderA;
    b->sortingLayerName = c.layerB;
    b->sortingOrder = c.orderB;
    PixelBuffer pixels = Render();
    glm::ivec2 center = Pixel(0, 0);
    EXPECT_TRUE(PixelIs(pixels, center.x, center.y, c.aOnTop ? Rgb(kRed) : Rgb(kGreen))) << c.what;
    // The list is static state, so it is emptied again for the tests that follow.
    Renderer::SetSortingLayers({});
}

// The cases set one key against the next. In the first, B has order 50 against 0 and still loses
// on its layer; in the third, A lies at z 5, behind B at -5, but wins with order 2 over 1.
INSTANTIATE_TEST_SUITE_P(
    SceneRendering, SortingOrder,
    ::testing::Values(
        SortCase{"later layer beats higher order", "Foreground", 0, 0, "Default", 50, 0, true},
        SortCase{"Default is not first when the game lists it later", "Default", 0, 0, "Background", 9, 0,
                 true},
        SortCase{"higher order beats nearer depth", "Default", 2, 5, "Default", 1, -5, true},
        SortCase{"nearer wins on equal layer and order", "Default", 0, -1, "Default", 0, 1, true},
        SortCase{"farther loses on equal layer and order", "Default", 0, 1, "Default", 0, -1, false},
        SortCase{"equal keys keep creation order", "Default", 3, 0, "Default", 3, 0, false}));

TEST_F(SceneRendering, UnknownSortingLayerIsReportedAndDrawnOnDefault) {
    SpriteRenderer* a = AddSprite("A", {0, 0, 0}, SolidSprite(kRed));
    a->sortingLayerName = "Nowhere";
    PixelBuffer pixels = Render();
    // A second frame with the same bad name must add no second message, hence the count of 1
    // below.
    Render();
    glm::ivec2 center = Pixel(0, 0);
    EXPECT_TRUE(PixelIs(pixels, center.x, center.y, Rgb(kRed)));
    EXPECT_EQ(log.Count(LogLevel::Error, "unknown sorting layer 'Nowhere'"), 1);
}

// Image quadrants: top-left red, top-right green, bottom-left blue, bottom-right yellow.
std::shared_ptr<Texture> QuadrantTexture(RenderDevice& device) {
    // Rows are added from the top of the image down, so y below 8 is the upper half. Four
    // different colours make a shift along either axis visible.
    const int size = 16;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::u8vec4 c = y < size / 2 ? (x < size / 2 ? kRed : kGreen) : (x < size / 2 ? kBlue : kYellow);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return Texture::FromPixels(device, size, size, rgba, "quadrants");
}

// A texture offset and scale, with the colours expected at the four sample points as they lie on
// screen.
struct OffsetCase {
    glm::vec2 offset;
    glm::vec2 scale;
    glm::u8vec4 topLeft, topRight, bottomLeft, bottomRight;
};

// Runs on both renderers: the split at the wrap lines must give the same picture on each.
class MeshTextureOffset : public SceneFixture,
                          public ::testing::WithParamInterface<std::tuple<OffsetCase, bool>> {
protected:
    // The bool in the parameter picks the renderer. Bool() supplies false and true, so the five
    // offsets give ten runs.
    bool UseSoftwareRenderer() const override { return std::get<1>(GetParam()); }
};

TEST_P(MeshTextureOffset, MovesAndRepeatsTheImage) {
    const OffsetCase& c = std::get<0>(GetParam());
    // If the device were of the other kind, both runs of a case could test the same renderer and
    // still pass.
    ASSERT_EQ(device->isSoftware(), UseSoftwareRenderer());
    GameObject* object = GameObject::Create("Quad");
    // The quad spans -2 to 2 on both axes, so at scale 1 one unit shows a quarter of the image,
    // and x = 2.2 is background.
    object->AddComponent<MeshFilter>()->mesh() = Mesh::Quad({4, 4});
    auto* renderer = object->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>();
    material->SetMainTexture(Sprite::FromTexture(QuadrantTexture(*device)));
    // Coordinates wrap at 1. The sample at x = -1.5 has u = 0.125; an offset of 0.5 makes it
    // 0.625, in the right half, so the top left turns green. An offset of -1.5 wraps to 0.5 and
    // 2.0 to 0, which gives the same picture. At scale 2 the sample at x = 0.5 reads 0.625 * 2 =
    // 1.25, wrapped to 0.25, so it is red like the first.
    material->SetMainTextureOffset(c.offset);
    material->SetMainTextureScale(c.scale);
    renderer->SetSharedMaterial(material);
    PixelBuffer pixels = Render();
    // Sample the middle of each eighth of the quad, away from the colour edges.
    auto at = [&](float x, float y) {
        glm::ivec2 p = Pixel(x, y);
        return pixels.At(p.x, p.y);
    };
    EXPECT_EQ(Text(at(-1.5f, 1.5f)), Text(c.topLeft));
    EXPECT_EQ(Text(at(0.5f, 1.5f)), Text(c.topRight));
    EXPECT_EQ(Text(at(-1.5f, -0.5f)), Text(c.bottomLeft));
    EXPECT_EQ(Text(at(0.5f, -0.5f)), Text(c.bottomRight));
    EXPECT_TRUE(PixelIs(pixels, Pixel(2.2f, 0).x, Pixel(2.2f, 0).y, kBlack));
}

INSTANTIATE_TEST_SUITE_P(
    SceneRendering, MeshTextureOffset,
    ::testing::Combine(::testing::Values(OffsetCase{{0, 0}, {1, 1}, kRed, kGreen, kBlue, kYellow},
                                         OffsetCase{{0.5f, 0.5f}, {1, 1}, kYellow, kBlue, kGreen, kRed},
                                         OffsetCase{{0.5f, 0}, {1, 1}, kGreen, kRed, kYellow, kBlue},
                                         OffsetCase{{-1.5f, 2.0f}, {1, 1}, kGreen, kRed, kYellow, kBlue},
                                         // Twice over: each quarter of the quad shows the whole image.
                                         OffsetCase{{0, 0}, {2, 2}, kRed, kRed, kRed, kRed}),
                       ::testing::Bool()));

TEST_F(SceneRendering, BrokenMeshIsReportedOnceAndNotDrawn) {
    GameObject* object = GameObject::Create("Broken");
    Mesh& mesh = object->AddComponent<MeshFilter>()->mesh();
    mesh = Mesh::Quad({4, 4});
    // These add a third triangle to the quad's two. One index out of range stops the whole mesh
    // from being drawn, its valid triangles included.
    mesh.triangles.push_back(0);
    mesh.triangles.push_back(1);
    mesh.triangles.push_back(9);
    object->AddComponent<MeshRenderer>();
    // Two frames with the bad index must give one message.
    Render();
    PixelBuffer pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, 100, 100, kBlack));
    EXPECT_EQ(
        log.Count(LogLevel::Error, "MeshRenderer on 'Broken': mesh not drawn, triangle index 9 out of range"),
        1);
    // Keeping the first six indices removes the bad triangle. The mesh is drawn in the next frame,
    // so an earlier rejection does not last once the data is valid.
    mesh.triangles.resize(6);
    pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, 100, 100, {255, 255, 255})); // no material: plain white
}

TEST_F(SceneRendering, LineRendererDrawsItsWidthAndColours) {
    GameObject* object = GameObject::Create("Line");
    auto* line = object->AddComponent<LineRenderer>();
    // Two segments of length 3 meet at a right angle, and the colour runs along the full length of
    // 6. At x = -1.5 a quarter of the way is done, so red is 0.75 * 255 = 191 and blue is 64; at
    // the corner both are about half.
    line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}});
    line->SetWidth(1.0f, 1.0f);
    line->SetColors(Color{1, 0, 0, 1}, Color{0, 0, 1, 1});
    PixelBuffer pixels = Render();
    // Each channel may be off by 12, as the gradient changes from pixel to pixel.
    auto check = [&](float x, float y, glm::u8vec3 expected) {
        glm::ivec2 p = Pixel(x, y);
        EXPECT_TRUE(PixelIs(pixels, p.x, p.y, expected, 12)) << "world " << x << ", " << y;
    };
    // A width of 1 reaches 0.5 to each side, so y = 0.45 is covered and 0.6 is not. At x = -2.95
    // the blend is 0.05 / 6, about 2 of 255.
    check(-2.95f, 0.0f, {253, 0, 2});
    check(-2.95f, 0.45f, {253, 0, 2});
    check(-2.95f, 0.6f, kBlack);
    check(0.0f, 2.95f, {2, 0, 253});
    glm::ivec2 corner = Pixel(0.45f, -0.45f); // the mitred outer corner is filled
    EXPECT_GT(pixels.At(corner.x, corner.y).r, 64);
    EXPECT_GT(pixels.At(corner.x, corner.y).b, 64);
    check(-1.5f, 0.0f, {191, 0, 64});
    check(1.0f, 1.0f, kBlack);

    // The positions now follow the object. With it at y = -3 the end point (0, 3) lands on (0, 0),
    // so the blue end shows just below the origin and its old place is empty.
    line->useWorldSpace = false;
    object->transform()->SetPosition({0, -3, 0});
    pixels = Render();
    check(0.0f, 2.95f, kBlack);
    check(0.0f, -0.05f, {2, 0, 253});
}

TEST_F(SceneRendering, ParticlesAppearWhereTheSeededRandomPutThem) {
    Random::Seed(1234);
    GameObject* object = GameObject::Create("Sparks");
    object->transform()->SetPosition({1, 1, 0});
    auto* particles = object->AddComponent<ParticleSystem>();
    // With no speed and no rate the particles stay where they are emitted, and their number comes
    // from the Emit calls alone.
    particles->startSpeed = 0;
    particles->shapeRadius = 3;
    particles->startSize = 0.5f;
    particles->startColor = {0, 1, 0, 1};
    particles->rateOverTime = 0;
    particles->Emit(6);
    // The position is relative to the object: (-4, -4) with the object at (1, 1) lands on (-3,
    // -3). That is about 5.7 units from the emitter, well beyond the radius of 3, so the green
    // particles stay clear of it.
    ParticleSystem::EmitParams at;
    at.position = glm::vec3(-4, -4, 0);
    at.startColor = Color{1, 1, 0, 1};
    particles->Emit(at, 1);
    ASSERT_EQ(particles->particleCount(), 7);
    PixelBuffer pixels = Render();
    for (int i = 0; i < 6; ++i) {
        // Stored positions are local too, so the object's own position is added before the lookup.
        glm::vec3 p = particles->particles()[i].position + glm::vec3(1, 1, 0);
        glm::ivec2 pixel = Pixel(p.x, p.y);
        EXPECT_TRUE(PixelIs(pixels, pixel.x, pixel.y, Rgb(kGreen))) << "particle " << i;
    }
    glm::ivec2 local = Pixel(-3, -3);
    EXPECT_TRUE(PixelIs(pixels, local.x, local.y, Rgb(kYellow)));
}

TEST_F(SceneRendering, CullingMaskAndViewDecideWhatIsDrawn) {
    SpriteRenderer* hidden = AddSprite("Hidden", {0, 0, 0}, SolidSprite(kRed));
    hidden->gameObject()->SetLayer(5);
    AddSprite("Far away", {40, 0, 0}, SolidSprite(kRed));
    AddSprite("Behind", {2, 0, -20}, SolidSprite(kRed));
    // Clears bit 5, the layer of the hidden sprite, and leaves the other layers visible.
    camera->cullingMask = ~(1 << 5);
    PixelBuffer pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, Pixel(0, 0).x, Pixel(0, 0).y, kBlack));
    EXPECT_TRUE(PixelIs(pixels, Pixel(2, 0).x, Pixel(2, 0).y, kBlack));
    // A sprite left out by the mask is not counted as culled. The 2 are the one 40 units to the
    // side and the one behind the camera.
    EXPECT_EQ(sceneRenderer.lastStats().renderersDrawn, 0);
    EXPECT_EQ(sceneRenderer.lastStats().renderersCulled, 2);

    camera->cullingMask = -1;
    pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, Pixel(0, 0).x, Pixel(0, 0).y, Rgb(kRed)));

    hidden->SetEnabled(false);
    pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, Pixel(0, 0).x, Pixel(0, 0).y, kBlack));
}

TEST_F(SceneRendering, CamerasDrawInDepthOrderIntoTheirViewports) {
    camera->backgroundColor = Color{0, 0, 1, 1};
    AddSprite("Red", {0, 0, 0}, SolidSprite(kRed));
    GameObject* second = GameObject::Create("Right camera");
    second->transform()->SetPosition({0, 0, -10});
    auto* right = second->AddComponent<Camera>();
    // The higher depth draws second, over the first camera's picture. The rect is in fractions of
    // the target, so this viewport starts at pixel 100.
    right->depth = 1;
    right->rect = {0.5f, 0, 0.5f, 1};
    right->orthographicSize = 5;
    right->backgroundColor = Color{1, 1, 1, 1};
    int seen = 0;
    // The pass belongs to this camera alone, so one render with two cameras calls it once. It
    // captures locals by reference, and these must be alive at each render.
    right->AddDrawPass([&](const Camera& c, DrawList&) {
        EXPECT_EQ(&c, right);
        ++seen;
    });
    PixelBuffer pixels = Render();
    EXPECT_EQ(seen, 1);
    // Left half: the first camera's view, its red sprite cut off by the second camera's viewport.
    EXPECT_TRUE(PixelIs(pixels, 10, 100, {0, 0, 255}));
    EXPECT_TRUE(PixelIs(pixels, 95, 100, {255, 0, 0}));
    // Right half: the second camera, 5 units wide, with the sprite in its middle.
    EXPECT_TRUE(PixelIs(pixels, 190, 100, {255, 255, 255}));
    // The viewport shows 5 units in 100 pixels, so a unit is 20 pixels and the sprite covers 140
    // to 160: 150 hits it and 175 misses.
    EXPECT_TRUE(PixelIs(pixels, 150, 100, {255, 0, 0}));
    EXPECT_TRUE(PixelIs(pixels, 150 + 25, 100, {255, 255, 255}));

    // Clearing depth alone keeps the colours that the first camera has drawn.
    right->clearFlags = CameraClearFlags::Depth;
    pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, 190, 100, {0, 0, 255})); // the first camera's background shows
}

TEST_F(SceneRendering, DrawPassesSortWithTheRenderers) {
    SpriteRenderer* sprite = AddSprite("Red", {0, 0, 0}, SolidSprite(kRed));
    sprite->sortingOrder = 5;
    // A pass draws in target pixels, so the origin is converted first and the quad reaches 30
    // pixels each way, from 70 to 130. The returned id is what removes the pass later.
    int id = camera->AddDrawPass([&](const Camera& c, DrawList& list) {
        glm::vec3 p = c.WorldToTargetPoint({0, 0, 0}, c.targetSize());
        std::array<glm::vec2, 4> quad{glm::vec2(p.x - 30, p.y - 30), glm::vec2(p.x + 30, p.y - 30),
                                      glm::vec2(p.x + 30, p.y + 30), glm::vec2(p.x - 30, p.y + 30)};
        // Order 4 ranks below the sprite's 5, so the sprite covers the middle and the green shows
        // only around it, as at x = 125.
        list.AddQuad(quad, glm::vec2(0), glm::vec2(1), {0, 255, 0, 255}, {&device->whiteTexture()},
                     SortKey{0, 4, 0});
    });
    PixelBuffer pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, 100, 100, Rgb(kRed)));
    EXPECT_TRUE(PixelIs(pixels, 125, 100, Rgb(kGreen)));
    camera->RemoveDrawPass(id);
    pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, 125, 100, kBlack));
}

TEST_F(SceneRendering, PerspectiveCameraShrinksDistantSprites) {
    camera->orthographic = false;
    camera->fieldOfView = 90; // 20 units high at distance 10: 10 pixels per unit
    Sprite::Settings settings;
    settings.pixelsPerUnit = 2; // 2 x 2 units
    AddSprite("Near", {0, 0, 0}, Sprite::FromTexture(SolidTexture(*device, kRed), settings));
    AddSprite("Far", {-10, 0, 10}, Sprite::FromTexture(SolidTexture(*device, kGreen), settings));
    PixelBuffer pixels = Render();
    // Two units are 20 pixels at this distance, so the sprite spans 90 to 110.
    EXPECT_TRUE(PixelIs(pixels, 108, 100, Rgb(kRed)));
    EXPECT_TRUE(PixelIs(pixels, 112, 100, kBlack));
    // 20 units away: (-10, 0) lands at 100 - 10 * 5 and the sprite is 10 pixels wide.
    EXPECT_TRUE(PixelIs(pixels, 54, 100, Rgb(kGreen)));
    EXPECT_TRUE(PixelIs(pixels, 44, 100, kBlack));
}

TEST_F(SceneRendering, WithoutCamerasTheTargetIsClearedAndOverlaysDrawn) {
    // This takes the fixture's camera away too, so its pointer must not be used from here on.
    world.Clear();
    int id = sceneRenderer.AddOverlayPass([&](DrawList& list, glm::ivec2 size) {
        EXPECT_EQ(size, glm::ivec2(kSize, kSize));
        list.AddQuad({glm::vec2(0, 0), glm::vec2(10, 0), glm::vec2(10, 10), glm::vec2(0, 10)}, glm::vec2(0),
                     glm::vec2(1), {255, 255, 255, 255}, {&device->whiteTexture()}, SortKey{});
    });
    // Starts from a colour other than black, so black at (50, 50) proves that Render() cleared the
    // target itself.
    device->Clear({9, 9, 9, 255});
    PixelBuffer pixels = Render();
    EXPECT_TRUE(PixelIs(pixels, 5, 5, {255, 255, 255}));
    EXPECT_TRUE(PixelIs(pixels, 50, 50, kBlack));
    sceneRenderer.RemoveOverlayPass(id);
}

} // namespace
} // namespace engine::test
