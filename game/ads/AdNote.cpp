#include "game/ads/AdNote.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "game/ads/AdUi.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int kFontSize = 44;
constexpr float kMaxWidth = 920, kPadX = 64, kPadY = 36, kLineHeight = 58;

// A close guess at the text's width in canvas units (Latin about 0.6 em, CJK a whole em), so the
// pill fits short and long notes without waiting for a drawn frame.
float TextWidth(const std::string& text) {
    float em = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte of the same code point
        }
        em += byte < 0x80 ? 0.6f : 1.0f;
    }
    return em * kFontSize;
}

} // namespace

AdNote* AdNote::Create(engine::Transform* layer) {
    engine::RectTransform* root = AdUi::Object(layer, "AdNoteLayer", AdUi::Box::Fill());
    auto* note = root->gameObject()->AddComponent<AdNote>();
    // Its centre a third of the way up the window, whatever the window's shape.
    engine::Image* pill = AdUi::Picture(
        root, "AdNote",
        {{0.5f, 1 / 3.0f}, {0.5f, 1 / 3.0f}, {0.5f, 0.5f}, {kMaxWidth, 2 * kPadY + kLineHeight}, {0, 0}},
        "art/ads/note", AdUi::kInk * engine::Color{1, 1, 1, 0.92f}, true);
    pill->raycastTarget = false;
    note->group_ = pill->gameObject()->AddComponent<engine::CanvasGroup>();
    note->group_->blocksRaycasts = false;
    AdUi::Box inside = AdUi::Box::Fill();
    inside.size = {-2 * kPadX, -2 * kPadY};
    note->label_ = AdUi::Label(pill->transform(), "Label", inside, "", kFontSize, AdUi::kPaper, true);
    pill->gameObject()->SetActive(false);
    return note;
}

// One line as wide as it needs, a longer note wrapped at kMaxWidth (three lines at most).
void AdNote::Fit(const std::string& text) {
    const float textWidth = TextWidth(text);
    const float lines = std::clamp(std::ceil(textWidth / (kMaxWidth - 2 * kPadX)), 1.0f, 3.0f);
    const float width = lines > 1 ? kMaxWidth : std::max(360.0f, textWidth + 2 * kPadX);
    static_cast<engine::RectTransform*>(group_->transform())
        ->SetSizeDelta({width, 2 * kPadY + lines * kLineHeight});
}

bool AdNote::showing() const {
    return group_ && group_->gameObject()->activeSelf();
}

const std::string& AdNote::text() const {
    return label_->text;
}

void AdNote::Show(const std::string& text, float seconds) {
    engine::CanvasGroup* group = group_.get();
    label_->text = text;
    Fit(text);
    group->gameObject()->SetActive(true);
    engine::Tweens::Kill(group);
    group->alpha = 1;
    AdUi::PopIn(group->transform());
    left_ = seconds;
}

void AdNote::Update() {
    if (!showing() || left_ <= 0) {
        return;
    }
    left_ -= engine::Time::unscaledDeltaTime();
    if (left_ > 0) {
        return;
    }
    engine::CanvasGroup* group = group_.get();
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Tweens::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, kFadeSeconds)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (ref) {
                ref->gameObject()->SetActive(false);
            }
        });
}

} // namespace game
