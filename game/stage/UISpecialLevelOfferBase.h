#pragma once

#include "engine/core/Behaviour.h"

#include "game/stage/LevelAsset.h"

#include <functional>

namespace game {

// What the game screen asks of the special-level offer pop-up (`UISpecialLevelOffer` derives from
// it): the caller sets OnClose, which the pop-up runs once it has closed (accepted or skipped),
// then shows it for one special level.
class UISpecialLevelOfferBase : public engine::Behaviour {
public:
    std::function<void()> OnClose;

    virtual void Show(const LevelAsset& level) = 0;
};

} // namespace game
