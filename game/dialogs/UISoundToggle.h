#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class UIToggleSpriteSwap;

// The in-game screen's sound toggle: a click switches the game's sound through the game screen
// (GameUIController::ToggleSound), and the toggle always shows the setting as it is, also after
// the settings dialog changed it.
class UISoundToggle : public engine::Behaviour {
public:
    engine::Ref<UIToggleSpriteSwap> toggle;

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
};

} // namespace game
