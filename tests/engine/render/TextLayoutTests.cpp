/*
 * Checks text from font lookup to drawn pixels. A FontChain picks a face for each character, a
 * TextLayout built on it places glyphs and lines in a box, and AddTo puts those glyphs into a draw
 * list through a GlyphAtlas. The TextLayoutTest cases stop at the layout and need no device, while
 * the TextDrawTest cases flush the list on both renderers and count or compare pixels. Expected
 * positions mostly come from the layout's own metrics or the font's advances, so few glyph sizes
 * are written down here.
 */
#include "engine/core/LogCapture.h"
#include "engine/render/FontChain.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"

#include "RenderTestSupport.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace engine::test {
namespace {

// Each test gets a fresh chain and layout, which matters to the test that watches the chains grow.
// The layout is constructed from fonts_, so fonts_ has to stay declared before it.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts_.ok()); }

    TextStyle Style(float size) const {
        TextStyle style;
        style.fontSize = size;
        return style;
    }
    // The text of each line, trailing spaces dropped.
    static std::vector<std::u32string> LineTexts(const TextLayout& layout) {
        std::vector<std::u32string> texts;
        for (const TextLayout::Line& line : layout.lines()) {
            std::u32string text;
            // A line holds no text of its own, only a range in the layout's shared glyph array, so
            // its characters are gathered from there.
            for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                text += layout.glyphs()[i].codepoint;
            }
            while (!text.empty() && text.back() == U' ') {
                text.pop_back();
            }
            texts.push_back(text);
        }
        return texts;
    }
    static std::u32string Text(const TextLayout& layout) {
        std::u32string text;
        for (const TextLayout::Glyph& g : layout.glyphs()) {
            text += g.codepoint;
        }
        return text;
    }
    // Not const, because asking for a face can add one to the chains.
    const std::string& FamilyOf(char32_t c, bool bold = false) {
        return fonts_.face(fonts_.FaceFor(c, bold)).family;
    }

    FontChain fonts_;
    TextLayout layout_{fonts_};
};

// Most runs show no Chinese: the CJK face joins the chains with the first code point the Latin
// one lacks, in both chains, and Latin text keeps its faces.
TEST_F(TextLayoutTest, TheCjkFaceIsLookedUpWithTheFirstCharacterTheLatinFaceLacks) {
    // The order matters: the sizes of 1 hold only while no Chinese character has been asked for.
    EXPECT_EQ(FamilyOf(U'A'), "DejaVu Sans");
    EXPECT_EQ(fonts_.chain(false).size(), 1u);
    EXPECT_EQ(fonts_.chain(true).size(), 1u);
    // Only the bold chain is asked here, yet the regular one must grow as well.
    EXPECT_EQ(FamilyOf(U'关', true), "WenQuanYi Micro Hei");
    EXPECT_EQ(fonts_.chain(false).size(), 2u);
    EXPECT_EQ(fonts_.chain(true).size(), 2u);
    EXPECT_EQ(FamilyOf(U'卡'), "WenQuanYi Micro Hei");
    EXPECT_EQ(FamilyOf(U'B'), "DejaVu Sans");
}

// The font files fontconfig named are kept for later runs, which use them while the files exist.
TEST(FontPathCache, LaterChainsUseTheKeptFilesWhileTheyExist) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time from sharing a cache file.
    const fs::path cache = fs::temp_directory_path() / ("fonts_" + std::to_string(::getpid()) + ".cache");
    fs::remove(cache);
    auto latinFile = [&](FontChain& fonts) { return fonts.face(fonts.FaceFor(U'A', false)).file; };
    auto cjkFile = [&](FontChain& fonts) { return fonts.face(fonts.FaceFor(U'关', false)).file; };
    std::string dejaVu, wenQuanYi;
    {
        // The first chain starts without a cache file, so these paths come from a real lookup and
        // serve as the reference below. The block ends the chain before the file is read back.
        FontChain fonts(cache.string());
        dejaVu = latinFile(fonts);
        wenQuanYi = cjkFile(fonts);
    }
    std::ifstream kept(cache);
    std::stringstream text;
    text << kept.rdbuf();
    EXPECT_NE(text.str().find("latin\tDejaVu Sans\t" + dejaVu), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("cjk\tWenQuanYi Micro Hei\t" + wenQuanYi), std::string::npos) << text.str();

    // A kept entry is taken as it is: fontconfig is not asked.
    std::ofstream(cache) << "latin\tDejaVu Sans\t" << wenQuanYi << "\t0\t80\n";
    {
        FontChain fonts(cache.string());
        EXPECT_EQ(latinFile(fonts), wenQuanYi);
    }
    // A file that is gone, or a torn line, sends the chain back to fontconfig.
    std::ofstream(cache) << "latin\tDejaVu Sans\t/no/such/font.ttf\t0\t80\ncjk\tWenQuanYi";
    {
        FontChain fonts(cache.string());
        EXPECT_EQ(latinFile(fonts), dejaVu);
        EXPECT_EQ(cjkFile(fonts), wenQuanYi);
    }
    fs::remove(cache);
}

// The space counts as a character too: it needs a face and takes a glyph, which makes five glyphs
// for the label.
TEST_F(TextLayoutTest, LevelLabelFindsAFontForEveryCharacter) {
    for (char32_t c : std::u32string(U"关卡 12")) {
        EXPECT_NE(fonts_.FaceFor(c, false), FontChain::kNoFace) << int(c);
        EXPECT_NE(fonts_.FaceFor(c, true), FontChain::kNoFace) << int(c);
    }
    EXPECT_EQ(FamilyOf(U'1'), "DejaVu Sans");
    EXPECT_EQ(FamilyOf(U'关'), "WenQuanYi Micro Hei");
    EXPECT_EQ(FamilyOf(U'卡', true), "WenQuanYi Micro Hei");
    // The bold digit must come from a font file of its own, not from the regular one.
    EXPECT_NE(fonts_.face(fonts_.FaceFor(U'1', true)).file, fonts_.face(fonts_.FaceFor(U'1', false)).file);
    layout_.Build("关卡 12", Style(64), {0, 0});
    EXPECT_EQ(layout_.missingGlyphs(), 0);
    EXPECT_EQ(layout_.glyphs().size(), 5u);
}

// The two counts differ on purpose: missingGlyphs counts each occurrence, while the log names the
// character a single time.
TEST_F(TextLayoutTest, CharacterNoFontHasIsCountedAndReportedOnce) {
    LogCapture log;
    layout_.Build("a\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBD", Style(20), {0, 0}); // U+10FFFD twice: private use
    EXPECT_EQ(layout_.missingGlyphs(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "no installed font has U+10FFFD"), 1);
}

struct RichCase {
    const char* text;
    std::u32string shown;
    std::vector<int> sizes; // one per shown character
};

// Size tags nest, and a closing tag returns to the size around it. A tag without a partner or with
// an unreadable number stays visible as ordinary text in the surrounding size: the 9 characters of
// the unclosed tag plus "ab" make 11 glyphs of 30. When two tags are open and one is closed, the
// inner one gets the pair, so the outer tag shows as 9 glyphs of 30 before an "a" of 40. A size of
// 12.5 becomes 13 pixels.
TEST_F(TextLayoutTest, SizeTagsSetTheSizeOfTheirRun) {
    const RichCase cases[] = {
        {"<size=60>A</size>b", U"Ab", {60, 30}},
        {"a<size=60>b<size=20>c</size>d</size>e", U"abcde", {30, 60, 20, 60, 30}},
        {"<size=60>ab", U"<size=60>ab", std::vector<int>(11, 30)},
        {"ab</size>", U"ab</size>", std::vector<int>(9, 30)},
        {"<size=x>a</size>", U"<size=x>a</size>", std::vector<int>(16, 30)},
        {"<size=50><size=40>a</size>", U"<size=50>a", {30, 30, 30, 30, 30, 30, 30, 30, 30, 40}},
        {"<size=12.5>a</size>", U"a", {13}},
    };
    for (const RichCase& c : cases) {
        layout_.Build(c.text, Style(30), {0, 0});
        EXPECT_TRUE(Text(layout_) == c.shown) << c.text;
        std::vector<int> sizes;
        for (const TextLayout::Glyph& g : layout_.glyphs()) {
            sizes.push_back(g.pixelSize);
        }
        EXPECT_EQ(sizes, c.sizes) << c.text;
    }
    TextStyle plain = Style(30);
    // With rich text off the tags are plain characters: 9 for the opening tag, 1 for the letter
    // and 7 for the closing tag.
    plain.richText = false;
    layout_.Build("<size=60>A</size>", plain, {0, 0});
    EXPECT_EQ(layout_.glyphs().size(), 17u);
    // Sizes follow the canvas scale too.
    TextStyle scaled = Style(30);
    // The scale applies to the style's size and to the tag's: 30 becomes 15 and 60 becomes 30.
    scaled.pixelScale = 0.5f;
    layout_.Build("a<size=60>b</size>", scaled, {0, 0});
    EXPECT_EQ(layout_.glyphs()[0].pixelSize, 15);
    EXPECT_EQ(layout_.glyphs()[1].pixelSize, 30);
}

// Doubling the font size should about double the line's height and ascent. The factor 1.8 leaves
// room for metrics that are not exactly proportional, while the stacking of the two lines is
// checked exactly.
TEST_F(TextLayoutTest, LargerSizeRunMakesItsLineTaller) {
    layout_.Build("UNLOCK AT\n<size=60>Lv.5</size>", Style(30), {400, 0});
    ASSERT_EQ(layout_.lines().size(), 2u);
    const TextLayout::Line first = layout_.lines()[0];
    const TextLayout::Line second = layout_.lines()[1];
    EXPECT_GT(second.height, first.height * 1.8f);
    EXPECT_GT(second.baseline - second.top, (first.baseline - first.top) * 1.8f);
    EXPECT_EQ(second.top, first.top + first.height);
    EXPECT_FLOAT_EQ(layout_.contentSize().y, first.height + second.height);
    // A line mixing sizes is as tall as its largest run.
    layout_.Build("ab<size=60>C</size>d", Style(30), {0, 0});
    EXPECT_EQ(layout_.lines()[0].height, second.height);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    const TextStyle style = Style(32);
    // The box is measured rather than fixed: it holds "hello world" with 4 pixels to spare, too
    // little for another word.
    const float helloWorld = layout_.Measure("hello world", style).x;
    layout_.Build("hello world again", style, {helloWorld + 4, 0});
    EXPECT_EQ(LineTexts(layout_), (std::vector<std::u32string>{U"hello world", U"again"}));

    // All the Chinese characters are taken to be as wide as this one. A box of 3.5 advances then
    // fits three to a line, so eight characters split 3, 3 and 2.
    const float cjk = static_cast<float>(fonts_.Advance(fonts_.FaceFor(U'关', false), 32, U'关'));
    layout_.Build("关卡关卡关卡关卡", style, {cjk * 3.5f, 0});
    EXPECT_EQ(LineTexts(layout_), (std::vector<std::u32string>{U"关卡关", U"卡关卡", U"关卡"}));

    // Closing punctuation never starts a line: the character before it moves down with it.
    layout_.Build("你好，世界", style, {cjk * 2.5f, 0});
    EXPECT_EQ(LineTexts(layout_), (std::vector<std::u32string>{U"你", U"好，", U"世界"}));

    // Latin next to CJK may break; a word longer than the box breaks between letters.
    layout_.Build("Supercalifragilistic", style, {100, 0});
    ASSERT_GT(layout_.lines().size(), 2u);
    for (const TextLayout::Line& line : layout_.lines()) {
        EXPECT_LE(line.width, 100.0f);
    }
    // Breaking inside a word must neither drop a letter nor add a hyphen.
    EXPECT_TRUE(Text(layout_) == U"Supercalifragilistic");

    TextStyle noWrap = style;
    // The same text and box that wrapped at the top of this test, so the flag alone makes the
    // difference.
    noWrap.wrap = false;
    layout_.Build("hello world again", noWrap, {helloWorld + 4, 0});
    EXPECT_EQ(layout_.lines().size(), 1u);
}

TEST_F(TextLayoutTest, LineBreaksAndEmptyLinesKeepTheirHeight) {
    TextStyle style = Style(30);
    // Three line feeds make four lines: "a", an empty one, "b", and another empty one after the
    // last feed.
    layout_.Build("a\n\nb\n", style, {0, 0});
    ASSERT_EQ(layout_.lines().size(), 4u);
    const float skip = layout_.lines()[0].height;
    for (const TextLayout::Line& line : layout_.lines()) {
        EXPECT_EQ(line.height, skip);
    }
    EXPECT_EQ(layout_.lines()[1].glyphCount, 0);
    // Spacing stretches the step from one line top to the next, not the last line's own height:
    // the second line starts at 1.5 skips and adds 1, which makes 2.5 in all.
    style.lineSpacing = 1.5f;
    layout_.Build("a\nb", style, {0, 0});
    EXPECT_FLOAT_EQ(layout_.lines()[1].top, skip * 1.5f);
    EXPECT_FLOAT_EQ(layout_.contentSize().y, skip * 2.5f);
}

// The factors give the share of the box's free space that lies before the text: 0 at the start, a
// half when centred, 1 at the far end.
struct AlignCase {
    TextAlignH h;
    TextAlignV v;
    float xFactor;
    float yFactor;
};

TEST_F(TextLayoutTest, AlignsTextInItsBox) {
    const glm::vec2 box(300, 200);
    const AlignCase cases[] = {{TextAlignH::Left, TextAlignV::Top, 0, 0},
                               {TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
                               {TextAlignH::Right, TextAlignV::Bottom, 1, 1}};
    for (const AlignCase& c : cases) {
        TextStyle style = Style(40);
        style.alignH = c.h;
        style.alignV = c.v;
        layout_.Build("Tap", style, box);
        const TextLayout::Line& line = layout_.lines()[0];
        EXPECT_FLOAT_EQ(line.left, std::round((box.x - line.width) * c.xFactor));
        EXPECT_FLOAT_EQ(line.top, std::round((box.y - line.height) * c.yFactor));
        // A glyph's pen sits on the baseline at the line's left edge, not at the top-left of its
        // box.
        EXPECT_FLOAT_EQ(layout_.glyphs()[0].pen.x, line.left);
        EXPECT_FLOAT_EQ(layout_.glyphs()[0].pen.y, line.baseline);
    }
}

TEST_F(TextLayoutTest, MeasureGivesThePreferredSizeWithoutChangingTheLayout) {
    const TextStyle style = Style(40);
    // Built first so that the last check can tell whether Measure, called twice in between, has
    // replaced the layout's glyphs.
    layout_.Build("kept", style, {0, 0});
    const int face = fonts_.FaceFor(U'h', false);
    float advances = 0;
    for (char32_t c : std::u32string(U"hi you")) {
        advances += static_cast<float>(fonts_.Advance(face, 40, c));
    }
    const glm::vec2 single = layout_.Measure("hi you", style);
    EXPECT_NEAR(single.x, advances, 2.0f); // kerning may move a pair by a pixel
    EXPECT_EQ(single.y, static_cast<float>(fonts_.Metrics(face, 40).lineSkip));
    // One pixel less than the text needs forces a break at the space, which gives two lines of the
    // same height.
    const glm::vec2 wrapped = layout_.Measure("hi you", style, single.x - 1);
    EXPECT_EQ(wrapped.y, single.y * 2);
    EXPECT_LT(wrapped.x, single.x);
    EXPECT_TRUE(Text(layout_) == U"kept");
}

using TextDrawTest = RenderTest;

// Counts pixels whose red is above 128, with x1 and y1 left out of the range. It reads red alone,
// so it suits white text on the fixture's black background.
int InkIn(const PixelBuffer& pixels, int x0, int x1, int y0, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            ink += pixels.At(x, y).r > 128;
        }
    }
    return ink;
}

TEST_P(TextDrawTest, LevelLabelHasInkInTheChineseAndTheDigits) {
    FontChain fonts;
    GlyphAtlas atlas(*device_, fonts);
    TextLayout layout(fonts);
    TextStyle style;
    style.fontSize = 48;
    style.bold = true;
    layout.Build("关卡 12", style, {0, 0});
    layout.AddTo(list_, atlas, glm::vec2(10, 20), {255, 255, 255, 255}, {});
    const PixelBuffer pixels = FlushAndRead();
    const auto& g = layout.glyphs();
    ASSERT_EQ(g.size(), 5u);
    const TextLayout::Line& line = layout.lines()[0];
    // Layout positions are relative to the box, and the box is drawn at (10, 20), so that offset
    // is added before reading pixels.
    const int top = 20 + static_cast<int>(line.top);
    const int bottom = top + static_cast<int>(line.height);
    // Measures from the pen of the first glyph to the end of the last one's advance, so
    // neighbouring glyphs are kept apart. Index 2 is the space, which is why the digits are 3 and
    // 4.
    auto ink = [&](int first, int last) {
        return InkIn(pixels, 10 + int(g[first].pen.x), 10 + int(g[last].pen.x + g[last].advance), top,
                     bottom);
    };
    EXPECT_GT(ink(0, 0), 250); // 关
    EXPECT_GT(ink(1, 1), 250); // 卡
    EXPECT_GT(ink(3, 3), 80);  // 1
    EXPECT_GT(ink(4, 4), 150); // 2
    // Nothing may be drawn below the line. The 2 pixel gap tolerates ink just under its lower
    // edge, and 256 is the default size of the headless target.
    EXPECT_EQ(InkIn(pixels, 0, 256, bottom + 2, 256), 0);
    // Chinese and Latin glyphs come from different faces, yet they must end up in a single draw
    // call.
    EXPECT_EQ(stats_.drawCalls, 1);
}

TEST_P(TextDrawTest, SkippedGlyphsKeepTheirPlaceButDrawNoInk) {
    FontChain fonts;
    GlyphAtlas atlas(*device_, fonts);
    TextLayout layout(fonts);
    TextStyle style;
    style.fontSize = 48;
    style.bold = true;
    layout.Build("关卡 12", style, {0, 0});
    // The last two arguments are the first skipped glyph and how many to skip: glyphs 3 and 4,
    // after two Chinese characters and a space. The layout still holds all five, so their pens can
    // be used below to find the empty place.
    layout.AddTo(list_, atlas, glm::mat3(1.0f), {255, 255, 255, 255}, {}, std::nullopt, 3, 2); // the number
    const PixelBuffer pixels = FlushAndRead();
    const auto& g = layout.glyphs();
    const TextLayout::Line& line = layout.lines()[0];
    const int top = static_cast<int>(line.top), bottom = top + static_cast<int>(line.height);
    EXPECT_GT(InkIn(pixels, int(g[0].pen.x), int(g[1].pen.x + g[1].advance), top, bottom), 400); // 关卡
    EXPECT_EQ(InkIn(pixels, int(g[3].pen.x) + 1, int(g[4].pen.x + g[4].advance), top, bottom), 0);
}

TEST_P(TextDrawTest, GlyphsAreRasterisedOnceAcrossFrames) {
    FontChain fonts;
    GlyphAtlas atlas(*device_, fonts);
    TextLayout layout(fonts);
    layout.Build("关卡 12 关卡 21", TextStyle{}, {0, 0});
    layout.AddTo(list_, atlas, glm::vec2(0, 0), {255, 255, 255, 255}, {});
    const PixelBuffer first = FlushAndRead();
    // The text has ten characters but only four different ones with ink. Repeats reuse their atlas
    // entry, and the spaces add nothing to the count.
    EXPECT_EQ(atlas.rasterisedCount(), 4);
    // The second frame has to start from the same pixels as the first, or the buffers could not be
    // compared byte for byte.
    device_->Clear(kBackground);
    layout.AddTo(list_, atlas, glm::vec2(0, 0), {255, 255, 255, 255}, {});
    const PixelBuffer second = FlushAndRead();
    EXPECT_EQ(atlas.rasterisedCount(), 4);
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(first.rgba, second.rgba);
    // Opening the page kept nothing of its size: the scratch is a glyph's.
    EXPECT_LT(atlas.scratchBytes(), 64u * 1024);
}

TEST_P(TextDrawTest, TextColourTintsTheGlyphs) {
    FontChain fonts;
    GlyphAtlas atlas(*device_, fonts);
    TextLayout layout(fonts);
    TextStyle style;
    style.fontSize = 120;
    layout.Build("\xE2\x96\x88", style, {0, 0}); // U+2588 full block: solid ink
    layout.AddTo(list_, atlas, glm::vec2(0, 0), {255, 202, 58, 255}, {});
    const PixelBuffer pixels = FlushAndRead();
    const TextLayout::Glyph& g = layout.glyphs()[0];
    // Samples the middle of the block's width, 20 pixels above the baseline, far from any edge, so
    // the pixel should show the text colour itself.
    EXPECT_TRUE(PixelNear(pixels, int(g.pen.x + g.advance / 2), int(g.pen.y) - 20, {255, 202, 58, 255}));
}

TEST_P(TextDrawTest, TransformRotatesTheGlyphQuads) {
    FontChain fonts;
    GlyphAtlas atlas(*device_, fonts);
    TextLayout layout(fonts);
    TextStyle style;
    style.fontSize = 64;
    layout.Build("\xE2\x96\x88", style, {0, 0}); // a solid block
    // A quarter turn clockwise about the box origin, which sits at (200, 20): box x goes down the
    // screen and box y goes to the left.
    glm::mat3 toScreen(0.0f);
    // glm matrices are filled by column: the first is where box x goes, the second where box y
    // goes, the third the origin. A box point (x, y) lands at (200 - y, 20 + x), so (30, 50) goes
    // to (150, 50).
    toScreen[0] = glm::vec3(0, 1, 0);
    toScreen[1] = glm::vec3(-1, 0, 0);
    toScreen[2] = glm::vec3(200, 20, 1);
    layout.AddTo(list_, atlas, toScreen, {255, 255, 255, 255}, {});
    const PixelBuffer pixels = FlushAndRead();
    const TextLayout::Glyph& g = layout.glyphs()[0];
    const int alongX = int(g.pen.x + g.advance / 2); // middle of the block along box x
    const int aboveBaseline = int(g.pen.y) - 10;     // inside the block along box y
    // The sample point goes through the same mapping by hand: its height in the box is subtracted
    // from 200 and its distance along the text is added to 20.
    EXPECT_TRUE(PixelNear(pixels, 200 - aboveBaseline, 20 + alongX, {255, 255, 255, 255}));
    EXPECT_EQ(InkIn(pixels, 201, 256, 0, 256), 0); // nothing where the unrotated text would be
}

// Runs each TextDrawTest twice, with false for the accelerated renderer and true for the software
// one.
INSTANTIATE_TEST_SUITE_P(Renderers, TextDrawTest, ::testing::Bool(), RendererName);

} // namespace
} // namespace engine::test
