#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;
class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber };
const EnumInfo& EnumNames(InputContentType);

// A one-line text box. A tap focuses it; while focused it takes typed text (InjectText, fed by the
// application from the platform's text input), Backspace deletes the last character and Return
// ends the edit; focus moving elsewhere (a press on anything else) ends it too. The text shows
// in textComponent (with a caret "|" while focused); the placeholder shows while the text is empty.
// characterLimit 0: no limit (counted in code points). IntegerNumber takes digits and a leading
// minus sign; DecimalNumber also one decimal point.
class InputField : public Behaviour, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;
    bool interactable = true;
    Event onValueChanged; // the text changed by typing or SetText
    Event onEndEdit;      // focus left the field

    void Reflect(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

    const std::string& text() const { return text_; }
    // Filters the text by the content type and limit; onValueChanged fires when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Text typed since the last frame (UTF-8); the focused field takes it in its Update.
    static void InjectText(std::string_view utf8);
    static void ClearInjectedText() { pending_.clear(); }

private:
    std::string Filter(std::string_view candidate) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
    static inline std::string pending_;
};

} // namespace engine
