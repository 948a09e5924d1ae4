/*
 * Adds one to a shared count on pointer enter and subtracts one on exit.
 */
#include "game/mechanics/HandleButtonEvent.h"

namespace game {

void HandleButtonEvent::OnPointerEnter(engine::PointerEventData&) { ++OverButtonsCount; }

void HandleButtonEvent::OnPointerExit(engine::PointerEventData&) { --OverButtonsCount; }

} // namespace game
