/*
 * Builds small canvases and checks what they draw, mostly by rendering to a headless device and
 * probing single pixels, in one test by counting the items in draw lists. The pixel tests share a
 * fixture that sizes the screen, creates the device and glyph atlas, and keeps the last image and
 * its draw statistics. A test places elements, calls Render() and then asks Near() about points
 * chosen just inside and just outside the expected edges. Changes to the canvas show only after
 * another Render(). The closing tests cover which pass a canvas is drawn in, first by draw lists
 * and then as a full frame through the scene renderer.
 */
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"

#include "CanvasCapture.h"
#include "UiTestSupport.h"

#include <sstream>
#include <vector>

namespace engine::test {
namespace {

// The probe points in the tests are written for this screen size, with one canvas unit to a pixel,
// so a change here shifts the expected edges.
constexpr int kWidth = 240;
constexpr int kHeight = 320;
const glm::u8vec4 kBlack{0, 0, 0, 255};

std::string Describe(glm::u8vec4 c) {
    std::ostringstream out;
    out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
    return out.str();
}

// Draws the canvas on a headless device and reads it back; screen points are y up.
class CanvasPixels : public UiTest {
protected:
    // The base set-up comes first because canvas_ is used right after it. The layout is updated
    // once the screen has its size, so that the canvas rect matches the image read back. The
    // device must exist before the atlas, which is built on a reference to it; the assertion
    // leaves the function before a null device could be dereferenced.
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(kWidth, kHeight);
        canvas_->UpdateLayout();
        RenderDevice::Config config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        device_ = RenderDevice::Create(config);
        ASSERT_NE(device_, nullptr);
        atlas_ = std::make_unique<GlyphAtlas>(*device_, fonts_);
    }
    // Reverse order of creation: the atlas goes while its device is still alive, and both go
    // before the base class cleans up.
    void TearDown() override {
        atlas_.reset();
        device_.reset();
        UiTest::TearDown();
    }

    void Render() {
        // The capture has the same size as the screen, which At() relies on when it turns a y-up
        // screen point into an image row: y = 0 is row 319.
        CanvasCapture capture = CanvasCapture::Take(*canvas_, *device_, atlas_.get(), {kWidth, kHeight});
        stats_ = capture.stats;
        pixels_ = std::move(capture.pixels);
    }
    // The pixel at a screen point (origin bottom-left).
    glm::u8vec4 At(int x, int y) const { return pixels_.At(x, kHeight - 1 - y); }
    ::testing::AssertionResult Near(int x, int y, glm::u8vec4 expected, int tolerance = 3) const {
        const glm::u8vec4 got = At(x, y);
        // Only red, green and blue are compared; the alpha in the expected colour has no effect.
        // The default tolerance of 3 absorbs rounding, as when half of 255 comes out as 127 or
        // 128.
        for (int i = 0; i < 3; ++i) {
            if (std::abs(int(got[i]) - int(expected[i])) > tolerance) {
                return ::testing::AssertionFailure() << "screen pixel (" << x << ", " << y << ") is "
                                                     << Describe(got) << ", expected " << Describe(expected);
            }
        }
        return ::testing::AssertionSuccess();
    }
    // The centre is measured from the parent's bottom-left corner, not from the screen's. A child
    // at (50, 50) in a 100 x 100 parent centred on (180, 160) is therefore drawn around (180,
    // 160). The returned image can be changed further until Render() is called.
    Image* AddImage(const std::string& name, RectTransform* parent, glm::vec2 centre, glm::vec2 size,
                    Color color) {
        auto* image = MakeAt(name, parent, centre, size)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }

    // The atlas is built from the font chain and the device, so both are declared before it and
    // would be destroyed after it even without TearDown().
    FontChain fonts_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<GlyphAtlas> atlas_;
    PixelBuffer pixels_;
    DrawList::Stats stats_;
};

TEST_F(CanvasPixels, ImagesDrawTheirColourAndSpriteInHierarchyOrder) {
    // Red covers x 20 to 100 and blue x 80 to 120, so x = 40 belongs to red alone.
    AddImage("Red", canvasRect_, {60, 60}, {80, 80}, Color{1, 0, 0, 1});
    AddImage("Blue", canvasRect_, {100, 60}, {40, 40}, Color{0, 0, 1, 1}); // later sibling: on top
    // A sprite image tinted half: a solid yellow texture times grey.
    std::vector<uint8_t> yellow(4 * 4 * 4);
    // Four bytes a pixel, in the order red, green, blue, alpha: opaque yellow.
    for (size_t i = 0; i < yellow.size(); i += 4) {
        yellow[i] = 255, yellow[i + 1] = 255, yellow[i + 2] = 0, yellow[i + 3] = 255;
    }
    auto sprite = Sprite::FromTexture(std::shared_ptr<Texture>(Texture::FromPixels(*device_, 4, 4, yellow)));
    Image* tinted = AddImage("Sprite", canvasRect_, {180, 200}, {60, 60}, Color{0.5f, 0.5f, 0.5f, 1});
    tinted->sprite.Set(sprite);
    Render();
    EXPECT_EQ(stats_.failedCalls, 0);
    EXPECT_TRUE(Near(40, 40, {255, 0, 0, 255}));
    EXPECT_TRUE(Near(110, 60, {0, 0, 255, 255}));
    EXPECT_TRUE(Near(130, 60, kBlack)); // past the blue square's right edge (120)
    // The image colour multiplies the texture: 255 * 0.5 is about 128 in red and green, and blue
    // stays 0. The sprite ends at y = 230, so the probe at 235 sees the background.
    EXPECT_TRUE(Near(180, 200, {128, 128, 0, 255}));
    EXPECT_TRUE(Near(180, 235, kBlack));
}

TEST_F(CanvasPixels, FilledImagesShowTheirFillAmount) {
    // No fill method or origin is set here, so this also checks the defaults: a horizontal fill
    // starting at the left edge.
    Image* horizontal = AddImage("Horizontal", canvasRect_, {60, 280}, {100, 40}, Color{0, 1, 0, 1});
    horizontal->imageType = ImageType::Filled;
    horizontal->fillAmount = 0.5f; // x 10..60 of 10..110
    Image* fromTop = AddImage("FromTop", canvasRect_, {180, 240}, {40, 120}, Color{1, 1, 1, 1});
    fromTop->imageType = ImageType::Filled;
    fromTop->fillMethod = FillMethod::Vertical;
    // For a vertical fill, origin 1 is the top edge, so the visible part hangs down from y = 300.
    fromTop->fillOrigin = 1;
    fromTop->fillAmount = 0.25f; // y 270..300 of 180..300
    Image* radial = AddImage("Radial", canvasRect_, {60, 120}, {100, 100}, Color{1, 0, 1, 1});
    radial->imageType = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    radial->fillAmount = 0.25f; // clockwise from the top: the upper-right quarter
    Image* empty = AddImage("Empty", canvasRect_, {180, 60}, {60, 60}, Color{1, 1, 1, 1});
    empty->imageType = ImageType::Filled;
    empty->fillAmount = 0.0f;
    Render();

    // The probes sit 5 units either side of the cut at x = 60, and 5 units inside the image's
    // outer edges at 10 and 110.
    EXPECT_TRUE(Near(15, 280, {0, 255, 0, 255}));
    EXPECT_TRUE(Near(55, 280, {0, 255, 0, 255}));
    EXPECT_TRUE(Near(65, 280, kBlack));
    EXPECT_TRUE(Near(105, 280, kBlack));

    EXPECT_TRUE(Near(180, 295, {255, 255, 255, 255}));
    EXPECT_TRUE(Near(180, 275, {255, 255, 255, 255}));
    EXPECT_TRUE(Near(180, 265, kBlack));
    EXPECT_TRUE(Near(180, 190, kBlack));

    // The image is centred on (60, 120). The first two points lie right of and above the centre;
    // the other three take one point from each remaining quarter, which must stay empty.
    EXPECT_TRUE(Near(85, 145, {255, 0, 255, 255}));
    EXPECT_TRUE(Near(65, 160, {255, 0, 255, 255}));
    EXPECT_TRUE(Near(35, 145, kBlack));
    EXPECT_TRUE(Near(85, 95, kBlack));
    EXPECT_TRUE(Near(35, 95, kBlack));

    // A fill amount of 0 must leave nothing visible, not even a thin strip.
    EXPECT_TRUE(Near(180, 60, kBlack));
}

// A 32 x 32 sprite with an 8-pixel red border around green, sliced: the border stays 8 units wide
// however large the image is drawn (a simple image would show red 50 units in).
TEST_F(CanvasPixels, SlicedImagesKeepTheirBorder) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The 8 outermost pixels on each side are red, which leaves a green square from 8 to
            // 23 in both directions.
            const bool border = x < 8 || y < 8 || x >= 24 || y >= 24;
            rgba.insert(rgba.end(), {uint8_t(border ? 255 : 0), uint8_t(border ? 0 : 255), 0, 255});
        }
    }
    Sprite::Settings settings;
    settings.border = {8, 8, 8, 8};
    const std::shared_ptr<Texture> texture(Texture::FromPixels(*device_, 32, 32, rgba));
    auto sprite = Sprite::FromTexture(texture, settings);
    Image* panel =
        AddImage("Panel", canvasRect_, {120, 160}, {200, 120}, Color::White()); // x 20..220, y 100..220
    panel->sprite.Set(sprite);
    panel->imageType = ImageType::Sliced;
    Render();
    EXPECT_TRUE(Near(120, 160, {0, 255, 0, 255}));
    // These points are 3 units in from the left edge and 4 below the top, inside the 8-unit
    // border.
    EXPECT_TRUE(Near(23, 160, {255, 0, 0, 255}, 40));
    EXPECT_TRUE(Near(120, 216, {255, 0, 0, 255}, 40));
    // The next three points lie 18 units in from the edges, past the sliced border. Stretched as a
    // whole, the border would be 8 * 200 / 32 = 50 units wide and 8 * 120 / 32 = 30 high, so all
    // three would be red.
    EXPECT_TRUE(Near(38, 160, {0, 255, 0, 255}, 40));
    EXPECT_TRUE(Near(120, 118, {0, 255, 0, 255}, 40));
    EXPECT_TRUE(Near(202, 202, {0, 255, 0, 255}, 40));

    // The green middle is one colour: with a border of 10 the middle cell (and the texel around it
    // that filtering reads) lies inside it, so it is filled with the tinted green, not stretched.
    const auto& middle = texture->plainMiddle();
    ASSERT_TRUE(middle.has_value());
    // The green square runs from pixel 8 to 24 of 32, which is 0.25 to 0.75 in texture
    // coordinates.
    EXPECT_EQ(middle->uv, glm::vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(middle->color, glm::u8vec4(0, 255, 0, 255));
    // The middle cell now starts at pixel 10, and the texel next to it, 9, is still green. The
    // border cells hold 8 red pixels and 2 green ones, which is why the red probes below stay
    // close to the outer edge.
    settings.border = {10, 10, 10, 10};
    auto wider = Sprite::FromTexture(texture, settings);
    Image* tinted =
        AddImage("Tinted", canvasRect_, {120, 50}, {200, 80}, Color{0.5f, 0.5f, 0.5f, 1.0f}); // y 10..90
    tinted->sprite.Set(wider);
    tinted->imageType = ImageType::Sliced;
    Render();
    EXPECT_TRUE(Near(120, 50, {0, 128, 0, 255}, 2));
    // This is 12 units in from the left edge at x = 20, just past the 10-unit border, so it shows
    // the filled middle right at its seam.
    EXPECT_TRUE(Near(32, 50, {0, 128, 0, 255}, 40));
    EXPECT_TRUE(Near(23, 50, {128, 0, 0, 255}, 40));
    EXPECT_TRUE(Near(120, 86, {128, 0, 0, 255}, 40));
}

// Alphas multiply along the chain of groups: white over black gives 255 * 0.5, about 128, under
// the outer group, and 255 * 0.5 * 0.5, about 64, under both.
TEST_F(CanvasPixels, CanvasGroupAlphaMultipliesDownTheTree) {
    RectTransform* outer = MakeAt("Outer", canvasRect_, {120, 160}, {240, 320});
    auto* outerGroup = outer->gameObject()->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    AddImage("Half", outer, {60, 160}, {80, 80}, Color::White());
    RectTransform* inner = MakeAt("Inner", outer, {180, 160}, {100, 100});
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    AddImage("Quarter", inner, {50, 50}, {80, 80}, Color::White());
    Render();
    EXPECT_TRUE(Near(60, 160, {128, 128, 128, 255}));
    EXPECT_TRUE(Near(180, 160, {64, 64, 64, 255}));

    // A group at alpha 0 hides its subtree; ignoring parent groups restores full alpha.
    inner->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    inner->gameObject()->GetComponent<CanvasGroup>()->alpha = 1.0f;
    outerGroup->alpha = 0.0f;
    Render();
    EXPECT_TRUE(Near(60, 160, kBlack));
    EXPECT_TRUE(Near(180, 160, {255, 255, 255, 255}));
    // The hidden image isn't merely drawn transparent: it adds no item to the draw list, so only
    // the image in the inner group is counted.
    EXPECT_EQ(stats_.items, 1);
}

TEST_F(CanvasPixels, RectMaskClipsChildrenAndRawImageShowsItsUvRect) {
    RectTransform* view = MakeAt("View", canvasRect_, {60, 60}, {80, 80}); // 20..100
    view->gameObject()->AddComponent<RectMask2D>();
    // Centred on x = 60 and 200 wide, the image would reach from -40 to 160. The mask cuts it to
    // 20 to 100, so the probes at 10 and 110 would be red without it.
    AddImage("Wide", view, {40, 40}, {200, 30}, Color{1, 0, 0, 1});
    // Left half of the texture is red, right half green; the uv rect shows only the right half.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            rgba.insert(rgba.end(), {uint8_t(x < 8 ? 255 : 0), uint8_t(x >= 8 ? 255 : 0), 0, 255});
        }
    }
    auto* raw = MakeAt("Raw", canvasRect_, {180, 250}, {60, 60})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(std::shared_ptr<Texture>(Texture::FromPixels(*device_, 16, 16, rgba)));
    // The values are x, y, width and height, not two corners: starting at 0.5 with a width of 0.5
    // covers the right half.
    raw->uvRect = {0.5f, 0.0f, 0.5f, 1.0f};
    Render();
    EXPECT_TRUE(Near(25, 60, {255, 0, 0, 255}));
    EXPECT_TRUE(Near(95, 60, {255, 0, 0, 255}));
    EXPECT_TRUE(Near(110, 60, kBlack));
    EXPECT_TRUE(Near(10, 60, kBlack));
    // The raw image spans x 150 to 210. Probing near both sides shows that the green half fills
    // the whole width; with the full texture the left probe would be red.
    EXPECT_TRUE(Near(160, 250, {0, 255, 0, 255}));
    EXPECT_TRUE(Near(200, 250, {0, 255, 0, 255}));
}

TEST_F(CanvasPixels, TextDrawsLatinAndChineseInsideItsRect) {
    auto* label = MakeAt("Label", canvasRect_, {120, 200}, {220, 80})->gameObject()->AddComponent<Text>();
    label->text = "关卡 <size=48>12</size>";
    label->fontSize = 32;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color::White();
    Render();
    // The layout is read only after Render(), and the pointer is checked first because the lines
    // below dereference it.
    ASSERT_NE(label->layout(), nullptr);
    EXPECT_EQ(label->layout()->missingGlyphs(), 0);
    EXPECT_EQ(label->layout()->glyphs().size(), 5u); // 关 卡 space 1 2: the tags are not shown
    int lit = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Counting only pixels brighter than half leaves out the faint edges of the glyphs.
            // The bounds below are the label's rect: 220 x 80 around (120, 200).
            if (At(x, y).r > 128) {
                const bool inside = x >= 10 && x <= 230 && y >= 160 && y <= 240;
                (inside ? lit : outside)++;
            }
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
    // The size run is drawn larger than the rest.
    EXPECT_GT(label->layout()->glyphs()[4].pixelSize, label->layout()->glyphs()[0].pixelSize);
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

using CanvasPasses = UiTest;

// A camera canvas draws in its camera's pass (with the camera's target size); the overlay pass
// then leaves it out.
TEST_F(CanvasPasses, ACameraCanvasDrawsInItsCamerasPass) {
    MakeAt("Square", canvasRect_, {100, 100}, {50, 50})->gameObject()->AddComponent<Image>();
    GameObject* cameraObject = GameObject::Create("UI Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The camera gets a target size different from the 1080 x 1920 used for the overlay pass, so
    // the two passes don't share their dimensions.
    camera->SetTargetSize({540, 960});
    canvas_->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas_->worldCamera = camera;
    canvas_->sortingOrder = 5;
    // The render mode and camera were just changed, so a frame runs before the passes are asked
    // what they draw.
    Frame();

    DrawList overlays;
    Canvas::DrawOverlays(overlays, {1080, 1920});
    EXPECT_TRUE(overlays.empty());
    DrawList pass;
    camera->RunDrawPasses(pass);
    EXPECT_EQ(pass.itemCount(), 1u);
    // A plain image is one quad, so the pass holds one item with four vertices.
    EXPECT_EQ(pass.vertexCount(), 4u);

    // Back to an overlay canvas: the camera no longer draws it.
    canvas_->renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Frame();
    // A fresh list is needed, since pass still holds the item from before. The overlays list can
    // be used again below because it was found empty, so its one item comes from the second call
    // alone.
    DrawList after;
    camera->RunDrawPasses(after);
    EXPECT_TRUE(after.empty());
    Canvas::DrawOverlays(overlays, {1080, 1920});
    EXPECT_EQ(overlays.itemCount(), 1u);
}

} // namespace
} // namespace engine::test

namespace engine::test {
namespace {

// The whole frame through the scene renderer: a canvas on the UI camera, and an overlay canvas
// drawn over it whatever its order.
TEST_F(CanvasPixels, SceneRendererDrawsCameraAndOverlayCanvases) {
    // These resources are set for the Canvas class as a whole, not for one canvas, because the
    // renderer draws the canvases without the fixture's capture helper.
    Canvas::SetRenderResources(device_.get(), atlas_.get());
    auto* camera = GameObject::Create("UI Camera")->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    canvas_->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas_->worldCamera = camera;
    canvas_->sortingOrder = 50;
    AddImage("OnCamera", canvasRect_, {80, 160}, {120, 120}, Color{1, 0, 0, 1});
    RectTransform* overlayRect = MakeRect("Overlay", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    // The overlay has the lower sorting order, -5 against 50. If the order alone decided, the
    // camera canvas would be drawn over it.
    overlayRect->gameObject()->AddComponent<Canvas>()->sortingOrder = -5;
    AddImage("OnOverlay", overlayRect, {160, 160}, {120, 120}, Color{0, 0, 1, 1});
    Frame();

    SceneRenderer renderer;
    renderer.AddOverlayPass(&Canvas::DrawOverlays);
    renderer.Render(*device_);
    // The image is stored where Render() would have put it, so that Near() works on the scene
    // renderer's output.
    pixels_ = device_->ReadPixels();
    // The fixture destroys the atlas and device in TearDown(), so the class must let go of these
    // raw pointers first, or they would dangle in later tests.
    Canvas::SetRenderResources(nullptr, nullptr);
    EXPECT_TRUE(Near(40, 160, {255, 0, 0, 255}));
    // Red covers x 20 to 140 and blue x 100 to 220, so x = 120 lies in the overlap, where the
    // overlay has to win.
    EXPECT_TRUE(Near(120, 160, {0, 0, 255, 255})) << "the overlay covers the camera canvas";
    EXPECT_TRUE(Near(200, 160, {0, 0, 255, 255}));
    EXPECT_TRUE(Near(120, 300, kBlack));
}

} // namespace
} // namespace engine::test
