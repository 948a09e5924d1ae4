#pragma once

namespace game {

// Registers the widget components by name for scene data: UIBaseInteractive, UIButton, UIProgress,
// UIToggleSpriteSwap, PopUp, BaseTween.
void RegisterWidgetComponents();

} // namespace game
