#pragma once

#include <cstdint>

#include "game/core/Enums.h"

namespace orc::game {

// How much of a resource a killed mob drops. Amounts grow with the kingdom; they are held to the
// 32-bit range instead of wrapping round when a kingdom grows absurdly large.
struct MobDropAmounts {
    // Gold: a random 1 to 20 plus buildings x (level index + 1); Wood: (level sum + 5) x 20;
    // Stone: (level sum + 1) x 4; Crystals: a random 1 to 3; anything else 0.
    static int GetDropAmount(Enums::ResourceType dropType, int buildingsCount, int upgradesLevelsSum,
                             int currentLevelIndex);
    // The same with the random part of gold and crystal drops given.
    static int DropAmountWithRandomPart(Enums::ResourceType dropType, int buildingsCount,
                                        int upgradesLevelsSum, int currentLevelIndex, int randomPart);
};

}  // namespace orc::game
