#pragma once

#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace orc::game {

// An amount of one resource: what a resource card sells, or what it costs.
struct ResourceData {
    Enums::ResourceType resourceType = Enums::ResourceType::Gold;
    int amount = 0;
};

// An authored chest card: which chest it opens, and its wording and picture.
struct ShopChestCardData {
    Enums::LootBoxType lootBoxType = Enums::LootBoxType::Free;
    std::string title;
    std::string description;
    std::string icon;
};

// An authored resource card: a fixed stack of one resource for an amount of another.
struct ShopResourceCardData {
    ResourceData resource;
    ResourceData cost;
};

// One tab of the shop. A category holds cards of one kind only: chests or resources.
struct ShopCategoryData {
    std::string categoryName;
    std::string icon;
    std::vector<ShopChestCardData> chestCards;
    std::vector<ShopResourceCardData> resourceCards;

    bool IsChestCategory() const { return !chestCards.empty(); }
};

}  // namespace orc::game
