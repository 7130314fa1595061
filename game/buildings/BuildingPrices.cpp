#include "game/buildings/BuildingPrices.h"

#include <cmath>

#include "game/buildings/WholeNumbers.h"
#include "game/core/Constants.h"

namespace orc::game {

ResourcesCost BuildingPrices::BuildingCost(float standing) {
    const float factor = std::pow(static_cast<float>(Constants::BUILDING_COST_MULTIPLIER), standing);
    return {WholeNumbers::RoundToEven(factor * static_cast<float>(Constants::BUILDING_BASE_WOOD_COST)),
            WholeNumbers::RoundToEven(factor * static_cast<float>(Constants::BUILDING_BASE_STONE_COST))};
}

ResourcesCost BuildingPrices::SellingPrice(int standing) {
    const ResourcesCost last = BuildingCost(static_cast<float>(standing - 1));
    return {last.wood / 2, last.stone / 2};
}

ResourcesCost BuildingPrices::UpgradeCost(int level, float factor) {
    ResourcesCost cost{Constants::BUILDING_UPGRADE_BASE_WOOD_COST,
                       Constants::BUILDING_UPGRADE_BASE_STONE_COST};
    for (int step = 0; step < level; ++step) {
        const ResourcesCost next{WholeNumbers::RoundToEven(static_cast<float>(cost.wood) * factor),
                                 WholeNumbers::RoundToEven(static_cast<float>(cost.stone) * factor)};
        // Each price follows from the one before alone, so a price that stops moving (both parts
        // at the 32-bit ceiling) stays put: no need to walk through every remaining level.
        if (next == cost)
            break;
        cost = next;
    }
    return cost;
}

}  // namespace orc::game
