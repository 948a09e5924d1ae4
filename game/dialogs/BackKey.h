#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class UIQuitDialog;

// The back button of the game scene (Esc, or a phone's back key): it closes the topmost open
// dialog or pop-up (BackStack); with none open, from a level or a selector it goes home as the
// Home button does, and on the home screen it asks before the game quits. While a full-screen ad
// is up it does nothing: the ad has its own buttons.
class BackKey : public engine::Behaviour {
public:
    engine::Ref<UIQuitDialog> quitDialog;

    // What one press of the back button does.
    void Back();

    void Reflect(engine::FieldVisitor& v) override;
    void Update() override;
};

} // namespace game
