/*
 * Filters the authored component references down to those that implement IShopCard, skipping
 * missing ones, and on activation switches the object on before refreshing these cards in order; a
 * hidden category refreshes none.
 */
#include "game/ui/shop/ShopController.h"

#include "engine/core/GameObject.h"
#include "game/ui/shop/IShopCard.h"

namespace orc::game {

std::vector<IShopCard*> ShopController::Cards() const {
    std::vector<IShopCard*> cards;
    for (const Ref<Component>& card : _cards) {
        if (auto* shopCard = dynamic_cast<IShopCard*>(card.Get()))
            cards.push_back(shopCard);
    }
    return cards;
}

void ShopController::RefreshShopCards(bool isActive) {
    gameObject().SetActive(isActive);
    if (!isActive)
        return;
    for (IShopCard* card : Cards())
        card->RefreshShopCard();
}

}  // namespace orc::game
