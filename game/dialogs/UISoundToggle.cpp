/*
 * Links the toggle and GlobalController::IsSoundOn both ways: a click changes the setting, through
 * the game screen when there is one, and LateUpdate copies the flag back whenever the two differ.
 */
#include "game/dialogs/UISoundToggle.h"

#include "engine/core/Log.h"

#include "game/core/GlobalController.h"
#include "game/stage/GameUIController.h"
#include "game/widgets/UIToggleSpriteSwap.h"

namespace game {

void UISoundToggle::Reflect(engine::FieldVisitor& v) {
    v.Field("toggle", toggle);
}

void UISoundToggle::Start() {
    if (!toggle) {
        toggle = GetComponent<UIToggleSpriteSwap>();
    }
    if (!toggle) {
        engine::Log::Error("UISoundToggle on '{0}': field 'toggle' is not set", name());
        return;
    }
    // Set before the listener is added, so this first sync cannot be taken for a click.
    toggle->SetIsOn(GlobalController::IsSoundOn);
    toggle->OnValueChange.AddListener([](bool isOn) {
        if (GameUIController::Instance) {
            GameUIController::Instance->ToggleSound(isOn);
        } else {
            GlobalController::IsSoundOn = isOn;
        }
    });
}

void UISoundToggle::LateUpdate() {
    if (toggle && toggle->IsOn() != GlobalController::IsSoundOn) {
        toggle->SetIsOn(GlobalController::IsSoundOn);
    }
}

} // namespace game
