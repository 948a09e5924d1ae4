#pragma once

#include "engine/core/Behaviour.h"

namespace game {

struct ShopItemData;

// The root component of every level template. Templates that need more derive from it.
class SingleLevelController : public engine::Behaviour {
public:
    virtual void SetUp() {}
    virtual void StartLevel() {}
    virtual void ResetLevel() {}
    virtual void ShowSingleFinishEffects() {}
    virtual void RefreshCharacterSkins() {}
    virtual void SetCharacterSkin(const ShopItemData&) {}
};

} // namespace game
