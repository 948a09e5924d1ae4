/*
 * Builds one screen from the toolkit's widgets, draws it on a headless device at three screen
 * shapes and saves each picture as a PNG. Two fixture helpers make image panels and text labels;
 * the test places them in canvas units, lays the canvas out and captures it through a glyph atlas.
 * The checks cover the filtered input text, failed draw calls, missing glyphs and two pixels of
 * the progress bar. Those pixel positions repeat the numbers that placed the track, so moving the
 * track means changing both.
 */
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include "CanvasCapture.h"
#include "UiTestSupport.h"

#include <filesystem>

namespace engine::test {
namespace {

Color Hex(uint32_t rgb, float a = 1) {
    return Color::FromHex(rgb, a);
}

// Half-size versions of the design screen, a tall phone (1080 x 2400) and a tablet (1536 x 2048).
class DemoCanvas : public UiTest, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // With equal anchors, size is the panel's own size. With spread anchors it is added to the
    // anchored area, so {0, 0} between {0, 0} and {1, 1} fills the parent.
    Image* Panel(const std::string& name, RectTransform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                 glm::vec2 size, glm::vec2 position, Color color) {
        auto* image =
            MakeRect(name, parent, anchorMin, anchorMax, size, position)->gameObject()->AddComponent<Image>();
        image->color = color;
        return image;
    }
    // The text box stretches over the parent, and the negative size takes 20 units off the left
    // and right and 10 off the top and bottom: a 440 x 140 button leaves 400 x 120 for its text.
    Text* Label(RectTransform* parent, const std::string& text, int size, Color color,
                TextAnchor alignment = TextAnchor::MiddleCenter) {
        auto* label =
            MakeRect("Label", parent, {0, 0}, {1, 1}, {-40, -20})->gameObject()->AddComponent<Text>();
        label->text = text;
        label->fontSize = size;
        label->color = color;
        label->alignment = alignment;
        return label;
    }
};

// The toolkit's widgets on one 1080 x 1920 canvas shown at half size, written as a PNG.
TEST_P(DemoCanvas, DrawsEveryWidgetScaledToTheScreen) {
    const glm::ivec2 screen = GetParam();
    Screen::SetSize(screen.x, screen.y);
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = CanvasScaler::MatchForScreen(glm::vec2(screen), scaler->referenceResolution);
    // Read after the match is set, because the factor depends on it. For 768 x 1024 it is 1024 /
    // 1920 = 0.533, which makes the canvas 1440 x 1920 units; for 540 x 1200 it is 0.5 and the
    // canvas is 1080 x 2400.
    const float scale = canvas_->scaleFactor();
    const glm::vec2 canvasSize = glm::vec2(screen) / scale;

    Panel("Background", canvasRect_, {0, 0}, {1, 1}, {0, 0}, {0, 0}, Hex(0x8ECAE6));
    Image* bar = Panel("TopBar", canvasRect_, {0, 1}, {1, 1}, {0, 200}, {0, -100}, Hex(0x2B2D42));
    Text* level = Label(bar->rectTransform(), "关卡 12", 80, Color::White());
    level->fontStyle = FontStyle::Bold;

    Image* card = Panel("Card", canvasRect_, {0.5f, 1}, {0.5f, 1}, {960, 330}, {0, -400}, Hex(0xFFF8EC));
    Label(card->rectTransform(),
          "Draw a line to bring the boy home. Tap <size=60>Play</size> to start, or pick a level below.", 44,
          Hex(0x2B2D42), TextAnchor::UpperLeft);

    // A progress bar filled to 65 % and a radial timer at 70 %.
    Image* track =
        Panel("Track", canvasRect_, {0.5f, 1}, {0.5f, 1}, {700, 60}, {-90, -640}, Hex(0x2B2D42, 0.35f));
    Image* fill = Panel("Fill", track->rectTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}, Hex(0x8AC926));
    fill->imageType = ImageType::Filled;
    fill->fillAmount = 0.65f;
    Label(track->rectTransform(), "65%", 40, Color::White());
    Image* timer = Panel("Timer", canvasRect_, {0.5f, 1}, {0.5f, 1}, {140, 140}, {380, -640}, Hex(0xFF924C));
    timer->imageType = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillAmount = 0.7f;

    // A button with an English and a Chinese label, and a faded one behind a canvas group.
    Image* play = Panel("Play", canvasRect_, {0.5f, 1}, {0.5f, 1}, {440, 140}, {-250, -820}, Hex(0xFFCA3A));
    play->gameObject()->AddComponent<Button>();
    Label(play->rectTransform(), "Play 开始", 60, Hex(0x2B2D42))->fontStyle = FontStyle::Bold;
    Image* locked =
        Panel("Locked", canvasRect_, {0.5f, 1}, {0.5f, 1}, {440, 140}, {250, -820}, Hex(0xFF595E));
    locked->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.4f;
    Label(locked->rectTransform(), "Locked", 60, Color::White());

    // A scroll view of level cards in a three-column grid, scrolled so the top row is cut.
    Image* view = Panel("Scroll", canvasRect_, {0.5f, 0}, {0.5f, 0}, {960, 760}, {0, 540}, Hex(0x219EBC));
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content =
        MakeRect("Content", view->rectTransform(), {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    // Twelve cards make four rows: 4 * 220, three gaps of 30 and 30 of padding at each end come to
    // 1030 in a 760 high view, which leaves 270 to scroll.
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {280, 220};
    grid->spacing = {30, 30};
    grid->padding = {25, 25, 30, 30};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll->content = content;
    for (int i = 1; i <= 12; ++i) {
        // The 10 x 10 size is only a starting value: the grid gives its children the cell size
        // during layout.
        Image* levelCard = Panel("Level" + std::to_string(i), content, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10},
                                 {0, 0}, i < 12 ? Hex(0xFFF8EC) : Hex(0xFFCA3A));
        Label(levelCard->rectTransform(), "Lv." + std::to_string(i), 56, Hex(0x2B2D42));
    }
    // Gives the content its height before it is moved. The offset of 120 then hides the 30 of top
    // padding and 90 of the first row's 220.
    canvas_->UpdateLayout();
    content->SetAnchoredPosition({0, 120});

    // The level-number picker's text field, focused.
    Image* fieldBack = Panel("Field", canvasRect_, {0.5f, 0}, {0.5f, 0}, {400, 110}, {0, 80}, Color::White());
    auto* field = fieldBack->gameObject()->AddComponent<InputField>();
    // Set before SetText() so that the number filter applies: the letter in "12a" is dropped.
    field->contentType = InputContentType::IntegerNumber;
    field->textComponent = Label(fieldBack->rectTransform(), "", 56, Hex(0x2B2D42), TextAnchor::MiddleLeft);
    field->SetText("12a");
    field->ActivateInputField();
    EXPECT_EQ(field->text(), "12");

    RenderDevice::Config config;
    config.headless = true;
    config.width = screen.x;
    config.height = screen.y;
    auto device = RenderDevice::Create(config);
    ASSERT_NE(device, nullptr);
    FontChain fonts;
    // Built on the device and the fonts, so it is declared after both; locals are destroyed in
    // reverse order and the atlas goes first.
    GlyphAtlas atlas(*device, fonts);
    const CanvasCapture capture = CanvasCapture::Take(*canvas_, *device, &atlas, glm::vec2(screen));
    EXPECT_EQ(capture.stats.failedCalls, 0);
    const std::string path = std::string(UI_TEST_OUTPUT_DIR) + "/demo_canvas_" + std::to_string(screen.x) +
                             "x" + std::to_string(screen.y) + ".png";
    ASSERT_TRUE(device->SaveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));

    EXPECT_EQ(level->layout()->missingGlyphs(), 0);
    const PixelBuffer& pixels = capture.pixels;
    // The progress bar: filled (green) at 20 % of the track, unfilled at 80 %. The track is 700
    // wide, 90 left of the centre, 640 below the top of the canvas.
    const float left = canvasSize.x / 2 - 90 - 350;
    // On a 1080-wide canvas at scale 0.5 the track starts at 540 - 90 - 350 = 100, so the samples
    // fall at x = (100 + 140) * 0.5 = 120 and (100 + 560) * 0.5 = 330, in row 320. Both stay clear
    // of the label in the middle.
    const int y = int(640 * scale);
    const glm::u8vec4 filled = pixels.At(int((left + 0.2f * 700) * scale), y);
    const glm::u8vec4 unfilled = pixels.At(int((left + 0.8f * 700) * scale), y);
    // The fill colour has red 138 and green 201. Past the fill, a plain blend of the 35 % dark
    // track over the background brings green from 202 down to about 147, so 180 separates the two.
    EXPECT_GT(filled.g, 180);
    EXPECT_LT(filled.r, 160);
    EXPECT_LT(unfilled.g, 180);
}

INSTANTIATE_TEST_SUITE_P(Screens, DemoCanvas,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(540, 1200),
                                           glm::ivec2(768, 1024)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

} // namespace
} // namespace engine::test
