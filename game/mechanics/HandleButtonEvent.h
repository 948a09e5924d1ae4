#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"

namespace game {

// On a user-interface button: counts the pointer in while it is over the button, so the line
// drawer draws nothing while a button is touched (it draws only while OverButtonsCount <= 0).
// Screens that hide while the pointer may be over one of their buttons subtract 1 on hiding.
class HandleButtonEvent : public engine::Behaviour,
                          public engine::IPointerEnterHandler,
                          public engine::IPointerExitHandler {
public:
    // Shared by every button for the whole run.
    static inline int OverButtonsCount = 0;

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
};

} // namespace game
