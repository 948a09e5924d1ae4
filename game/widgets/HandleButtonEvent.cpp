#include "game/widgets/HandleButtonEvent.h"

namespace game {

void HandleButtonEvent::OnPointerEnter(engine::PointerEventData&) {
    ++pointersOver_;
    ++OverButtonsCount;
}

// An exit without an enter (the element was switched on under the pointer) has nothing to give back.
void HandleButtonEvent::OnPointerExit(engine::PointerEventData&) {
    if (pointersOver_ > 0) {
        --pointersOver_;
        --OverButtonsCount;
    }
}

void HandleButtonEvent::OnDisable() {
    OverButtonsCount -= pointersOver_;
    pointersOver_ = 0;
}

} // namespace game
