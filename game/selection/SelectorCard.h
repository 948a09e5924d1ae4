#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

#include "game/widgets/UIButton.h"

#include <string>

namespace game {

// A new level card of a selector (LevelItem, LevelSpecialItem): a copy of `cardTemplate` under
// `parent`, named `cardName`, its play-now button named `unlockName`, active, and both its buttons
// handing drags on to the selector's scroll view so the list scrolls from any card.
template <class Card>
Card* AddSelectorCard(const Card& cardTemplate, engine::Transform* parent, const std::string& cardName,
                      const std::string& unlockName, const engine::Ref<engine::ScrollRect>& scroll) {
    Card* card = engine::Instantiate(cardTemplate, parent);
    card->gameObject()->SetName(cardName);
    card->gameObject()->SetActive(true);
    if (card->buttonPlayNow)
        card->buttonPlayNow->gameObject()->SetName(unlockName);
    for (UIButton* button : {card->buttonScript.get(), card->buttonPlayNow.get()}) {
        if (button)
            button->draggableRoot = scroll;
    }
    return card;
}

} // namespace game
