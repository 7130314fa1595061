/*
 * Works out a mob's drop in two steps: one call draws the random share, the other combines it with
 * the kingdom's figures. The second step draws nothing and keeps no state, so it can be checked
 * with fixed inputs. Sums are made in 64 bits and narrowed only at the end.
 */
#include "game/items/MobDropAmounts.h"

#include <algorithm>
#include <limits>

#include "game/core/Constants.h"
#include "game/core/Randomizer.h"

namespace orc::game {

namespace {

// Pins instead of cutting bits off: 3,000,000,000 becomes 2,147,483,647.
int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

int MobDropAmounts::GetDropAmount(Enums::ResourceType dropType, int buildingsCount, int upgradesLevelsSum,
                                  int currentLevelIndex) {
    // Stays 0 for wood and stone, whose formulas ignore it.
    int randomPart = 0;
    if (dropType == Enums::ResourceType::Gold) {
        randomPart = Randomizer::GetRandomNumber(Constants::GOLD_DROP_AMOUNT_RANGE);
    } else if (dropType == Enums::ResourceType::Crystals) {
        randomPart = Randomizer::GetRandomNumber(Constants::CRYSTALS_DROP_AMOUNT_RANGE);
    }
    return DropAmountWithRandomPart(dropType, buildingsCount, upgradesLevelsSum, currentLevelIndex,
                                    randomPart);
}

int MobDropAmounts::DropAmountWithRandomPart(Enums::ResourceType dropType, int buildingsCount,
                                             int upgradesLevelsSum, int currentLevelIndex, int randomPart) {
    const std::int64_t buildings = buildingsCount;
    const std::int64_t levelSum = upgradesLevelsSum;
    switch (dropType) {
        case Enums::ResourceType::Gold:
            // The index is widened before the 1 is added, so even the largest int cannot overflow.
            // With a random part of 7, 3 buildings and level index 4 this gives 7 + 3 x 5 = 22.
            return Saturated(randomPart + buildings * (static_cast<std::int64_t>(currentLevelIndex) + 1));
        case Enums::ResourceType::Wood:
            return Saturated((levelSum + Constants::RESOURCE_PER_TAP[Enums::ResourceType::Wood]) *
                             Constants::WOOD_DROP_AMOUNT_MULTIPLIER);
        case Enums::ResourceType::Stone:
            return Saturated((levelSum + Constants::RESOURCE_PER_TAP[Enums::ResourceType::Stone]) *
                             Constants::STONE_DROP_AMOUNT_MULTIPLIER);
        case Enums::ResourceType::Crystals:
            return randomPart;
    }
    return 0;
}

}  // namespace orc::game
