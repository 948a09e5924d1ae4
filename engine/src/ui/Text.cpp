/*
 * Draws a string inside its rectangle, optionally taking that string from the StringTable by key.
 * Resolve runs on enabling and before each draw, and calls LookUp when the key or the table's
 * revision has changed, so a language switch reaches the text without a notification. Draw then
 * keeps a built TextLayout and rebuilds it only when the text, style, pixel box or font chain
 * differs from the last build.
 */
#include "engine/ui/Text.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

#include <glm/geometric.hpp>

namespace engine {

const EnumInfo& EnumNames(FontStyle) {
    static const EnumInfo info{{{"Normal", int(FontStyle::Normal)}, {"Bold", int(FontStyle::Bold)}}};
    return info;
}

const EnumInfo& EnumNames(HorizontalWrapMode) {
    static const EnumInfo info{
        {{"Wrap", int(HorizontalWrapMode::Wrap)}, {"Overflow", int(HorizontalWrapMode::Overflow)}}};
    return info;
}

// The values run row by row, three columns to a row, so MiddleRight is 1 * 3 + 2 = 5. Style
// depends on this order when it splits the anchor into column and row.
const EnumInfo& EnumNames(TextAnchor) {
    static const EnumInfo info{{{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}}};
    return info;
}

Text::Text() = default;
Text::~Text() = default;

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("key", key);
    v.Field("keyArgs", keyArgs);
    v.Field("fontSize", fontSize);
    v.Field("fontStyle", fontStyle);
    v.Field("alignment", alignment);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("lineSpacing", lineSpacing);
    v.Field("supportRichText", supportRichText);
}

void Text::OnEnable() {
    Resolve();
}

// Calls LookUp directly because Resolve compares only key and revision, and would miss new
// arguments for the same key.
void Text::SetKey(std::string newKey, StringTable::Args args) {
    key = std::move(newKey);
    keyArgs = std::move(args);
    LookUp();
}

void Text::Resolve() {
    if (!key.empty() && (key != resolvedKey_ || resolvedRevision_ != StringTable::Revision())) {
        LookUp();
    }
}

void Text::LookUp() {
    // The text held when the key changes is kept as the fallback. It has to be taken before Format
    // overwrites `text`, and it then survives later language changes.
    if (key != resolvedKey_) {
        keyFallback_ = text;
        resolvedKey_ = key;
    }
    resolvedRevision_ = StringTable::Revision();
    // With no language loaded the text stays as it is; the stored revision makes Resolve try again
    // once the table changes.
    if (!key.empty() && !StringTable::Language().empty()) {
        text = StringTable::Format(key, keyArgs, keyFallback_);
    }
}

TextStyle Text::Style(float pixelScale) const {
    TextStyle style;
    style.fontSize = float(fontSize);
    style.pixelScale = pixelScale;
    style.bold = fontStyle == FontStyle::Bold;
    style.alignH = static_cast<TextAlignH>(AnchorColumn(alignment));
    style.alignV = static_cast<TextAlignV>(AnchorRow(alignment));
    style.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    style.lineSpacing = lineSpacing;
    style.richText = supportRichText;
    return style;
}

namespace {
// Decides whether a built layout can be reused, so a field added to TextStyle must be compared
// here too or its changes will not show.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.pixelScale == b.pixelScale && a.bold == b.bold &&
           a.alignH == b.alignH && a.alignV == b.alignV && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing && a.richText == b.richText;
}
} // namespace

void Text::Draw(UiDrawContext& context) {
    Resolve();
    const RectTransform* rt = rectTransform();
    if (!context.list || !context.glyphs || !rt || text.empty()) {
        return;
    }
    // The box is laid out in target pixels, so glyphs are rasterised at their size on screen.
    const Rect r = rt->rect();
    const auto corners = TargetCorners(context, r); // top-left, top-right, bottom-right, bottom-left
    const float boxW = glm::length(corners[1] - corners[0]);
    const float boxH = glm::length(corners[3] - corners[0]);
    if (boxW <= 0.0f || boxH <= 0.0f) {
        return;
    }
    // Target pixels per canvas unit: a rectangle 200 wide that covers 300 pixels gives 1.5.
    const float pixelScale = boxW / r.width();
    const TextStyle style = Style(pixelScale);
    FontChain& fonts = context.glyphs->fonts();
    // A layout is tied to the font chain it was made with. The impossible box of -1 forces a Build
    // for the new, still empty layout.
    if (!layout_ || builtFonts_ != &fonts) {
        layout_ = std::make_unique<TextLayout>(fonts);
        builtFonts_ = &fonts;
        builtBox_ = glm::vec2(-1.0f);
    }
    const glm::vec2 box(boxW, boxH);
    if (builtText_ != text || !SameStyle(builtStyle_, style) || builtBox_ != box) {
        layout_->Build(text, style, box);
        builtText_ = text;
        builtStyle_ = style;
        builtBox_ = box;
    }
    // Unit vectors along the box's top and left edges: the layout is already in pixels, so the
    // matrix only turns and places it, with the top-left corner as origin. Colour is passed at
    // draw time, so changing it needs no rebuild.
    const glm::vec2 ax = (corners[1] - corners[0]) / boxW;
    const glm::vec2 ay = (corners[3] - corners[0]) / boxH;
    const glm::mat3 boxToTarget(glm::vec3(ax, 0.0f), glm::vec3(ay, 0.0f), glm::vec3(corners[0], 1.0f));
    layout_->AddTo(*context.list, *context.glyphs, boxToTarget, context.Bytes(drawColor()), context.key,
                   context.clip, hiddenFirst_, hiddenCount_);
}

} // namespace engine
