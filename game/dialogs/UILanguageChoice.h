#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The settings dialog's language row: one button per language ("English", "中文", each written in
// its own language). The button of the language shown wears `spriteChosen` and `colorChosen`, the
// other `spriteOther` and `colorOther`. A tap on the other one switches every text of the game at
// once and stores the choice (Language::Set, docs/languages.md).
class UILanguageChoice : public engine::Behaviour {
public:
    engine::Ref<engine::Image> englishButton;
    engine::Ref<engine::Text> englishLabel;
    engine::Ref<engine::Image> chineseButton;
    engine::Ref<engine::Text> chineseLabel;
    engine::Asset<engine::Sprite> spriteChosen;
    engine::Asset<engine::Sprite> spriteOther;
    engine::Color colorChosen = engine::Color::White();
    engine::Color colorOther = engine::Color::White();

    // Bound to the buttons with "en" or "zh".
    void Choose(const std::string& language);
    // Shows which language is on.
    void Refresh();

    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
};

} // namespace game
