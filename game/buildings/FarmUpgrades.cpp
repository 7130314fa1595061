/*
 * Computes the farm's two statistics from base value, level and percentage, and formats them for
 * display.
 */
#include "game/buildings/FarmUpgrades.h"

#include "game/core/DecimalText.h"

namespace orc::game {

float GoldPerTickUpgrade::GetStatValue() const {
    // Level counts twice: base 5, 10 percent and level 2 give (5 + 2) x 1.2 = 8.4 gold.
    return (_baseGenerationAmount + static_cast<float>(upgradeLevel)) * (1.0f + LevelShare(100.0f));
}

std::string GoldPerTickUpgrade::GetStatValueDesc() const {
    return DecimalText::Fixed(GetStatValue(), 0);
}

float GenerateTimeUpgrade::GetStatValue() const {
    return _baseGenerationTime * (1.0f + LevelShare(-100.0f));
}

std::string GenerateTimeUpgrade::GetStatValueDesc() const {
    return DecimalText::Fixed(GetStatValue(), 2) + "s";
}

}  // namespace orc::game
