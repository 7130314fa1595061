#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace orc::game {

class IShopCard;

// One category of the shop: its cards, shown together while its tab is the current one.
class ShopController : public Component {
public:
    // Shows or hides the category; when shown, each card refreshes, in order.
    void RefreshShopCards(bool isActive);

    // Authored: the cards, each a component that is also an IShopCard.
    void SetCards(std::vector<Ref<Component>> cards) { _cards = std::move(cards); }
    std::vector<IShopCard*> Cards() const;

private:
    std::vector<Ref<Component>> _cards;
};

// The categories of resource cards and of chest cards.
class ShopCardController : public ShopController {};
class ShopChestCardsController : public ShopController {};

}  // namespace orc::game
