/*
 * Connects three toggles to the sound, music and haptic settings and shows or hides their dialog.
 * Start attaches the listeners, Show copies the global flags into the toggles, and a change
 * travels back through a handler to the flag and to PlayerPrefs. Show and Hide also switch the ads
 * that go with the dialog and keep its BackStack entry in step.
 */
#include "game/dialogs/UISettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"

#include "game/core/GlobalController.h"
#include "game/sound/SoundController.h"
#include "game/stage/StageController.h"
#include "game/widgets/BackStack.h"
#include "game/widgets/UIToggleSpriteSwap.h"

namespace game {

namespace {
// Saves on each change, so a setting survives even if the game ends abruptly later.
void Store(const char* key, bool on) {
    engine::PlayerPrefs::SetInt(key, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}
} // namespace

void UISettings::Reflect(engine::FieldVisitor& v) {
    v.Field("tgSound", tgSound);
    v.Field("tgBgm", tgBgm);
    v.Field("tgHaptic", tgHaptic);
    v.Field("canvas", canvas);
    v.Method("Show", [this] { Show(); });
    v.Method("Hide", [this] { Hide(); });
}

void UISettings::Start() {
    struct Binding {
        // A reference to the member, so one loop can serve the three toggles.
        engine::Ref<UIToggleSpriteSwap>& toggle;
        const char* field;
        void (UISettings::*handler)(bool);
    };
    for (const Binding& b : {Binding{tgSound, "tgSound", &UISettings::OnToggleSound},
                             Binding{tgBgm, "tgBgm", &UISettings::OnToggleBgm},
                             Binding{tgHaptic, "tgHaptic", &UISettings::OnToggleHaptic}}) {
        // One missing toggle is logged and skipped; the others still get their listeners.
        if (!b.toggle) {
            engine::Log::Error("UISettings on '{0}': field '{1}' is not set", name(), b.field);
            continue;
        }
        // The handler pointer is copied into the listener because the Binding is gone after the
        // loop, while the listener stays.
        b.toggle->OnValueChange.AddListener(
            [this, handler = b.handler](bool isOn) { (this->*handler)(isOn); });
    }
    if (!canvas) {
        engine::Log::Error("UISettings on '{0}': field 'canvas' is not set; the dialog cannot show", name());
    }
}

// The entry made by Show holds a raw pointer to this object.
void UISettings::OnDestroy() {
    BackStack::Remove(this);
}

// Alpha is enough here, as Show and Hide set it straight to 1 or 0 with no fade between.
bool UISettings::IsShown() const {
    return canvas && canvas->alpha > 0;
}

void UISettings::Show() {
    // Once the stage is over the call does nothing at all: no ad and no stack entry either.
    if (StageController::Instance && StageController::Instance->IsOver) {
        return;
    }
    if (engine::CanvasGroup* group = canvas) {
        group->alpha = 1;
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    // The flags are read anew on each opening, so a change made elsewhere shows up here.
    if (tgSound)
        tgSound->SetIsOn(GlobalController::IsSoundOn);
    if (tgBgm)
        tgBgm->SetIsOn(GlobalController::IsBgmOn);
    if (tgHaptic)
        tgHaptic->SetIsOn(GlobalController::IsHapticOn);
    if (GlobalController* global = GlobalController::Instance) {
        global->ShowInterstitial(kPlacement);
        global->ShowMREC();
    }
    BackStack::Push(this, [this] { Hide(); });
}

// The widgets under the pointer give back their share of the line drawer's button count
// themselves when the pointer leaves them, so hiding needs no correction of it.
void UISettings::Hide() {
    // Needed when a button closes the dialog: a leftover entry would make the next back press hide
    // it again instead of acting on the screen.
    BackStack::Remove(this);
    if (engine::CanvasGroup* group = canvas) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    if (GlobalController* global = GlobalController::Instance) {
        global->ShowBanner();
    }
}

// Sets just the flag and the stored value; unlike the music toggle, it makes no call to the sound
// controller.
void UISettings::OnToggleSound(bool isOn) {
    GlobalController::IsSoundOn = isOn;
    Store("IsSoundOn", isOn);
}

void UISettings::OnToggleBgm(bool isOn) {
    Store("IsBgmOn", isOn);
    GlobalController::IsBgmOn = isOn;
    // Music may already be playing, so it is muted or unmuted right away. Without a controller the
    // choice is still stored.
    if (SoundController* sound = SoundController::Instance) {
        if (isOn) {
            sound->Unmute();
        } else {
            sound->Mute();
        }
    }
}

void UISettings::OnToggleHaptic(bool isOn) {
    Store("IsHapticOn", isOn);
    GlobalController::IsHapticOn = isOn;
}

} // namespace game
