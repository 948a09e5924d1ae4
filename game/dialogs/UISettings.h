#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class UIToggleSpriteSwap;

// The settings dialog: sound effects, background music and vibration, each switched at once and
// stored in the preference store ("IsSoundOn", "IsBgmOn", "IsHapticOn": 1 on, 0 off). Opening it
// asks for the "Setting" interstitial (its pacing decides) and shows the medium rectangle in the
// dialog's slot; closing it brings the banner back. While open, the back key closes it. The
// dialog keeps no state: the toggles mirror the global flags each time it opens.
class UISettings : public engine::Behaviour {
public:
    static constexpr const char* kPlacement = "Setting";

    engine::Ref<UIToggleSpriteSwap> tgSound;
    engine::Ref<UIToggleSpriteSwap> tgBgm;
    engine::Ref<UIToggleSpriteSwap> tgHaptic;
    engine::Ref<engine::CanvasGroup> canvas;

    // Bound to the settings buttons. Nothing happens once the level is over.
    void Show();
    // Bound to the close button.
    void Hide();
    bool IsShown() const;

    void OnToggleSound(bool isOn);
    void OnToggleBgm(bool isOn);
    void OnToggleHaptic(bool isOn);

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
