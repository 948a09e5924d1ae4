#pragma once

#include "engine/data/StringTable.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

class FontChain;
class TextLayout;

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
const EnumInfo& EnumNames(FontStyle);
const EnumInfo& EnumNames(HorizontalWrapMode);

// A UTF-8 label drawn with the engine's font chain (Latin and CJK), laid out in the rectangle.
// fontSize is in canvas units; glyphs are rasterised at the size they appear on screen. With
// supportRichText, <size=N>...</size> draws a run at size N.
//
// With a `key` the label shows the string table's text for it, its placeholders filled from
// `keyArgs` (docs/languages.md): looked up when the label becomes enabled, when it is drawn after
// the language changed, and at once by SetKey. `text` as written in the data is what shows when
// no table has the key.
class Text : public Graphic {
public:
    std::string text;
    std::string key;
    StringTable::Args keyArgs;
    int fontSize = 32;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    Text();
    ~Text() override;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void Draw(UiDrawContext& context) override;

    // Shows the table's text for `key` with its placeholders filled from `args`, now and again
    // whenever the language changes.
    void SetKey(std::string key, StringTable::Args args = {});
    // Looks the key up again if the language changed since the last look-up (no key: nothing).
    void Resolve();

    // The layout style at a pixel scale (target pixels per canvas unit).
    TextStyle Style(float pixelScale) const;
    // The layout of the last draw (null before the first one with fonts).
    const TextLayout* layout() const { return layout_.get(); }
    // Lays `count` glyphs from `first` out as usual but leaves them undrawn (a word lifted out of
    // the text); a count of 0 draws them all again.
    void HideGlyphs(int first, int count) {
        hiddenFirst_ = first;
        hiddenCount_ = count;
    }
    int hiddenFirst() const { return hiddenFirst_; }
    int hiddenCount() const { return hiddenCount_; }

private:
    void LookUp();

    std::string resolvedKey_;
    std::string keyFallback_; // the text shown before the key was first looked up
    unsigned resolvedRevision_ = 0;
    std::unique_ptr<TextLayout> layout_;
    std::string builtText_;
    TextStyle builtStyle_;
    glm::vec2 builtBox_{-1.0f};
    const FontChain* builtFonts_ = nullptr;
    int hiddenFirst_ = 0;
    int hiddenCount_ = 0;
};

} // namespace engine
