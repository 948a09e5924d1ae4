#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace game {

// What the game screen asks of the rate-us dialog (`UIRateUs` derives from it): the caller sets
// both actions, then shows the dialog. A low rating runs OnClose after the dialog has closed, a
// high one OnRatePositive.
class UIRateUsBase : public engine::Behaviour {
public:
    std::function<void()> OnClose;
    std::function<void()> OnRatePositive;

    virtual void Show() = 0;
};

} // namespace game
