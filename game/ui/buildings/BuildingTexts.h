#pragma once

#include <optional>
#include <string>

#include "game/buildings/ResourcesCost.h"
#include "game/core/Enums.h"

namespace orc::game {

// The price and refund texts of the building windows: each amount follows its resource's inline
// picture and is shortened the way every amount of the game is (1.5k, 2.5m).
struct BuildingTexts {
    // One price of a build-window row: "<Wood picture> 75".
    static std::string RowPriceText(Enums::ResourceType resource, float amount);
    // An upgrade price, wood above stone.
    static std::string UpgradePriceText(const ResourcesCost& cost);
    // The refund beside the sell button, wood and stone on one line; empty for a building that
    // cannot be sold.
    static std::string SellPriceText(const std::optional<ResourcesCost>& refund);
    // The title of a building: its type's name with blanks ("Mage Tower").
    static std::string BuildingName(Enums::BuildingType buildingType);
};

}  // namespace orc::game
