#include "UiTestSupport.h"

#include <cmath>
#include <ostream>
#include <string>

namespace engine::test {
namespace {

struct ScreenCase {
    int width, height;
    float match;          // what the canvas scaling rule picks
    float scale;          // resulting scale factor
    glm::vec2 canvasSize; // the root rectangle in canvas units
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << " x " << c.height;
}

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// A narrow phone keeps the reference width (the screen is taller in canvas units); a tablet keeps
// the reference height (wider in canvas units).
TEST_P(CanvasScaling, MatchesTheNarrowSideAndSizesTheRootRect) {
    const ScreenCase c = GetParam();
    Screen::SetSize(c.width, c.height);
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight =
        CanvasScaler::MatchForScreen({float(c.width), float(c.height)}, scaler->referenceResolution);
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4f);

    canvas_->UpdateLayout();
    EXPECT_NEAR(canvasRect_->size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvasRect_->size().y, c.canvasSize.y, 0.01f);
    // The root covers the screen exactly: its corners are the screen's corners in pixels.
    const auto corners = canvasRect_->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(corners[2].x, float(c.width), 0.01f);
    EXPECT_NEAR(corners[2].y, float(c.height), 0.01f);

    // A full-width bar keeps the reference width on the phone, and a 1080-wide panel fills it.
    RectTransform* panel = MakeRect("Panel", canvasRect_, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    canvas_->UpdateLayout();
    const auto p = panel->GetWorldCorners();
    EXPECT_NEAR(p[2].x - p[0].x, 1080.0f * c.scale, 0.05f);
    EXPECT_NEAR(p[2].y - p[0].y, 1920.0f * c.scale, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{1080, 2400, 0.0f, 1.0f, {1080, 2400}},
                                           ScreenCase{1536, 2048, 1.0f, 2048.0f / 1920.0f, {1440, 1920}},
                                           ScreenCase{540, 960, 1.0f, 0.5f, {1080, 1920}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Expand keeps the whole reference area on every shape, a resize included, whatever the weight says.
TEST(CanvasScaler, ExpandKeepsTheWholeReferenceAreaOnScreen) {
    PortraitDesign design;
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScreenMatchMode::Expand;
    scaler.matchWidthOrHeight = 0.0f; // ignored
    struct Case {
        glm::vec2 screen;
        float scale;
    } cases[] = {{{1080, 1920}, 1.0f},
                 {{1080, 2400}, 1.0f},
                 {{1536, 2048}, 2048.0f / 1920.0f},
                 {{1920, 1080}, 1080.0f / 1920.0f},
                 {{2400, 1080}, 1080.0f / 1920.0f},
                 {{540, 960}, 0.5f}};
    for (const Case& c : cases) {
        const float scale = scaler.ScaleFor(c.screen);
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.screen.x << " x " << c.screen.y;
        EXPECT_LE(1080.0f * scale, c.screen.x + 0.01f);
        EXPECT_LE(1920.0f * scale, c.screen.y + 0.01f);
    }
}

TEST(CanvasScaler, MixesWidthAndHeightInLogSpace) {
    PortraitDesign design;
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0.5f;
    // Twice the reference width, the reference height: halfway in log space is the square root of 2.
    EXPECT_NEAR(scaler.ScaleFor({2160, 1920}), std::sqrt(2.0f), 1e-5f);
    scaler.matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(scaler.ScaleFor({2160, 1920}), 2.0f, 1e-5f);
    scaler.matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(scaler.ScaleFor({2160, 1920}), 1.0f, 1e-5f);
    scaler.uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_EQ(scaler.ScaleFor({2160, 1920}), 1.5f);
    // A screen with no size yet does not divide by zero.
    scaler.uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    EXPECT_EQ(scaler.ScaleFor({0, 0}), 1.0f);
}

} // namespace
} // namespace engine::test
