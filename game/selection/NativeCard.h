#pragma once

#include "game/ads/NetworkAdsController.h"

namespace engine {
class Transform;
}

namespace game {

class NativeAdsObject;

// Fills a native ad card of the game's screens with the ad network A holds for that screen: the
// card takes the ad's picture (NativeAdsObject::Parse, which shows the card's cover when none is
// held) and its headline, and the network loads the next one.
class NativeCard {
public:
    using Parser = void (NetworkAdsController::*)(NativeAdsObject*);
    using Slot = NetworkAdsController::NativeAd NetworkAdsController::*;

    // `held` is the network's slot for the screen, `parse` the network's matching Parse call.
    // False when no ad was held (the card shows its cover).
    static bool Fill(NativeAdsObject* card, const NetworkAdsController::NativeAd& held, Parser parse);
    // A new card made from `cardTemplate` under `parent` ("NativeAdCard", active), filled from the
    // network's `slot` like Fill or, without ad network A, showing its cover.
    static NativeAdsObject* Add(const NativeAdsObject& cardTemplate, engine::Transform* parent, Slot slot,
                                Parser parse);
};

} // namespace game
