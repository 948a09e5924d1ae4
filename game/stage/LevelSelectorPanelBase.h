#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// What the game screen asks of a level selector panel (`LevelSelectorUI` and
// `LevelSpecialSelectorUI` derive from it): show it with its cards refreshed, hide it.
class LevelSelectorPanelBase : public engine::Behaviour {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace game
