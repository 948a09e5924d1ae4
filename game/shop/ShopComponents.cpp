/*
 * Registers the shop panel, its cards and the confetti under the component names that scene data
 * must use to create them.
 */
#include "game/shop/ShopComponents.h"

#include "engine/core/ComponentRegistry.h"

#include "game/shop/Shop.h"
#include "game/shop/ShopItem.h"
#include "game/shop/UIConfetti.h"

namespace game {

void RegisterShopComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Shop>("Shop");
    ComponentRegistry::Register<ShopItem>("ShopItem");
    ComponentRegistry::Register<UIConfetti>("UIConfetti");
}

} // namespace game
