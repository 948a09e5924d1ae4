/*
 * A single-line text field that edits at the end of its text. Activation takes the event system's
 * selection, InjectText queues typed text, and Update merges that queue into text_ each frame
 * while focused. Changes to text_ pass through Filter, and Refresh then updates the shown text and
 * the placeholder. Losing the selection, pressing Return, or being disabled or made
 * non-interactable ends the edit and fires onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <SDL_keycode.h>

namespace engine {

const EnumInfo& EnumNames(InputContentType) {
    static const EnumInfo info{{{"Standard", int(InputContentType::Standard)},
                                {"IntegerNumber", int(InputContentType::IntegerNumber)},
                                {"DecimalNumber", int(InputContentType::DecimalNumber)}}};
    return info;
}

void InputField::Reflect(FieldVisitor& v) {
    // The visitor works on a copy so that a new value still goes through the filter;
    // onValueChanged is not fired for it.
    std::string shown = text_;
    v.Field("text", shown);
    if (shown != text_) {
        SetTextWithoutNotify(shown);
    }
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    v.Field("contentType", contentType);
    v.Field("characterLimit", characterLimit);
    v.Field("interactable", interactable);
    v.Field("onValueChanged", onValueChanged);
    v.Field("onEndEdit", onEndEdit);
    v.Method("ActivateInputField", [this] { ActivateInputField(); });
    v.Method("SetText", [this](std::string s) { SetText(s); });
}

namespace {
// Byte length of the UTF-8 sequence that starts with `lead`.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    // A stray continuation byte or invalid lead counts as one byte, so the scan in Filter keeps
    // advancing.
    return 1;
}
} // namespace

std::string InputField::Filter(std::string_view candidate) const {
    std::string out;
    int codepoints = 0;
    bool point = false;
    for (size_t i = 0; i < candidate.size();) {
        // Limits a sequence cut short at the end of the input to the bytes that are there.
        const size_t n =
            std::min(SequenceLength(static_cast<unsigned char>(candidate[i])), candidate.size() - i);
        const char c = candidate[i];
        bool keep = c != '\n' && c != '\r';
        if (contentType != InputContentType::Standard) {
            const bool digit = n == 1 && c >= '0' && c <= '9';
            // A minus counts only while nothing has been kept. As a decimal, "a-1.2.3" becomes
            // "-1.23"; as an integer, "-123".
            const bool minus = n == 1 && c == '-' && out.empty();
            const bool dot = contentType == InputContentType::DecimalNumber && n == 1 && c == '.' && !point;
            keep = digit || minus || dot;
            point = point || dot;
        }
        if (keep) {
            // The limit counts kept code points, not bytes; zero or less means no limit.
            if (characterLimit > 0 && codepoints >= characterLimit) {
                break;
            }
            out.append(candidate.substr(i, n));
            ++codepoints;
        }
        i += n;
    }
    return out;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Filter(text);
    Refresh();
}

void InputField::SetText(std::string_view text) {
    const std::string before = text_;
    SetTextWithoutNotify(text);
    // Compared after filtering, so input that is wholly rejected raises no event.
    if (text_ != before) {
        onValueChanged.Invoke();
    }
}

void InputField::Refresh() {
    if (textComponent) {
        // The caret is added to the displayed string only and does not enter text_.
        textComponent->text = focused_ ? text_ + "|" : text_;
    }
    if (placeholder) {
        placeholder->SetEnabled(text_.empty() && !focused_);
    }
}

void InputField::Start() {
    Refresh();
}

void InputField::ActivateInputField() {
    if (!interactable || focused_) {
        return;
    }
    focused_ = true;
    // InjectText queues text even without focus; whatever arrived before activation is dropped
    // here.
    pending_.clear();
    if (EventSystem* events = EventSystem::current()) {
        // Update ends the edit as soon as another object is selected, so the field must select
        // itself.
        events->SetSelectedGameObject(gameObject());
    }
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a handler that deactivates the field again returns early.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::InjectText(std::string_view utf8) {
    pending_.append(utf8);
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    const EventSystem* events = EventSystem::current();
    if (!interactable || (events && events->currentSelectedGameObject() != gameObject())) {
        DeactivateInputField();
        return;
    }
    std::string edited = text_ + pending_;
    pending_.clear();
    if (Input::GetKeyDown(SDLK_BACKSPACE) && !edited.empty()) {
        size_t cut = edited.size() - 1;
        // Steps back over UTF-8 continuation bytes to remove a whole code point: for the bytes C3
        // A9 the cut moves from A9 to C3 and both go.
        while (cut > 0 && (static_cast<unsigned char>(edited[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        edited.erase(cut);
    }
    // Applied before the Return check, so onValueChanged comes before onEndEdit.
    SetText(edited);
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) {
        DeactivateInputField();
    }
}

} // namespace engine
