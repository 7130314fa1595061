#pragma once

#include "game/buildings/ResourcesCost.h"

namespace orc::game {

// The price rules of the kingdom, all in single precision and rounded (halves to even) to
// whole amounts that stop at the 32-bit limit.
struct BuildingPrices {
    // The price of a building when `standing` buildings of its type already stand:
    // 8^n x (75 wood, 15 stone). 75/15, 600/120, 4800/960, ...
    static ResourcesCost BuildingCost(float standing);
    // Half (truncated) of what the most recent of `standing` buildings of a type cost.
    static ResourcesCost SellingPrice(int standing);
    // The price of the next level of an upgrade standing at `level`: (50 wood, 10 stone) at
    // level 0, then each price is the previous one times `factor`, rounded at every step.
    static ResourcesCost UpgradeCost(int level, float factor);
};

}  // namespace orc::game
