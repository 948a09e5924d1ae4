#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/StringTable.h"

#include <string>
#include <utility>

namespace engine {
class Text;
}

namespace game {

// The win screen's bonus: a "×N coins" button that plays the "BonusCoin" video (the stage
// controller's WatchAdsEarnX). The win pays the stage controller's `earning`; the video adds
// `BonusEarning`, so that the win pays `earningX` in all, N times the earning. Once paid, the button
// gives way to a line saying so.
class BonusCoinButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> button;
    engine::Ref<engine::Text> txtButton; // "×3 coins"
    engine::Ref<engine::GameObject> paid;
    engine::Ref<engine::Text> txtPaid; // "+50 coins!"

    // The button's text key and its arguments: "×N coins" when earningX is N times earning,
    // otherwise "+B coins" (B the bonus).
    static std::pair<std::string, engine::StringTable::Args> ButtonLabel(int earning, int earningX,
                                                                         int bonusEarning);

    void Watch();

    void Reflect(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
};

} // namespace game
