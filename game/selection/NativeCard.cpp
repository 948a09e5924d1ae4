/*
 * Puts a native ad from one of the network controller's slots into a card. Callers choose the slot
 * and its matching parse call through member pointers, so one routine serves several screens. Add
 * makes a card and fills it at once, while Fill also works on a card that already exists.
 */
#include "game/selection/NativeCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/ui/Text.h"

#include "game/ads/NativeAdsObject.h"

namespace game {

bool NativeCard::Fill(NativeAdsObject* card, const NetworkAdsController::NativeAd& held, Parser parse) {
    NetworkAdsController* network = NetworkAdsController::Instance();
    if (!card || !network) {
        return false;
    }
    // The network hands the held ad over and forgets it, so its headline is read first.
    const std::string headline = held ? held->headline : std::string();
    // Noted before the parse call, which may empty the slot that held refers to. The parse runs
    // even for an empty slot, so the card can fall back to its cover.
    const bool filled = held.has_value();
    (network->*parse)(card);
    if (filled && card->txtHeadline) {
        card->txtHeadline->text = headline;
    }
    return filled;
}

NativeAdsObject* NativeCard::Add(const NativeAdsObject& cardTemplate, engine::Transform* parent, Slot slot,
                                 Parser parse) {
    NativeAdsObject* card = engine::Instantiate(cardTemplate, parent);
    card->gameObject()->SetName("NativeAdCard");
    card->gameObject()->SetActive(true);
    if (NetworkAdsController* network = NetworkAdsController::Instance()) {
        Fill(card, network->*slot, parse);
    } else {
        card->Parse(nullptr);
    }
    return card;
}

} // namespace game
