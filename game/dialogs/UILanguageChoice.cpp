/*
 * Shows which of two languages is on by swapping the sprite and colour of their buttons, and
 * changes the language on a tap. Both the tap and enabling the component end in Refresh, which
 * reads the state from Language and keeps no copy.
 */
#include "game/dialogs/UILanguageChoice.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/core/Language.h"

namespace game {

void UILanguageChoice::Reflect(engine::FieldVisitor& v) {
    v.Field("englishButton", englishButton);
    v.Field("englishLabel", englishLabel);
    v.Field("chineseButton", chineseButton);
    v.Field("chineseLabel", chineseLabel);
    v.Field("spriteChosen", spriteChosen);
    v.Field("spriteOther", spriteOther);
    v.Field("colorChosen", colorChosen);
    v.Field("colorOther", colorOther);
    v.Method("Choose", [this](const std::string& language) { Choose(language); });
}

void UILanguageChoice::OnEnable() {
    Refresh();
}

void UILanguageChoice::Choose(const std::string& language) {
    // Set comes first because Refresh asks Language for the current value.
    Language::Set(language);
    Refresh();
}

void UILanguageChoice::Refresh() {
    // Whatever is not Chinese marks the English button, so exactly one of the two counts as
    // chosen.
    const bool chinese = Language::Current() == Language::kChinese;
    auto show = [this](engine::Image* button, engine::Text* label, bool chosen) {
        if (button)
            button->sprite = chosen ? spriteChosen : spriteOther;
        if (label)
            label->color = chosen ? colorChosen : colorOther;
    };
    show(englishButton, englishLabel, !chinese);
    show(chineseButton, chineseLabel, chinese);
}

} // namespace game
