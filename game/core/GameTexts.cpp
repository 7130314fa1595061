/*
 * Composes messages for the player from values passed in; each method builds a fresh string and
 * keeps no state.
 */
#include "game/core/GameTexts.h"

#include "game/core/Sprites.h"
#include "game/core/UnitConverter.h"

namespace orc::game {

std::string GameTexts::GetBuildingUpgradeName(Enums::BuildingUpgradeType upgradeType) {
    switch (upgradeType) {
        case Enums::BuildingUpgradeType::Strength:
            return "Strength";
        case Enums::BuildingUpgradeType::Health:
            return "Health";
        case Enums::BuildingUpgradeType::SpawnSpeed:
            return "Spawn Speed";
        case Enums::BuildingUpgradeType::GoldPerTick:
            return "Gold per tick";
        case Enums::BuildingUpgradeType::GenerateTime:
            return "Speed";
    }
    // Reached by an upgrade type with no case above; callers get an empty title.
    return {};
}

std::string GameTexts::GetUnitMaxLevelReachedText(int cardNextLevel) {
    return "Your unit reached max level. Upgrade card to level " + std::to_string(cardNextLevel) + ".";
}

std::string GameTexts::GetSellBuildingPopupBodyText(float woodAmount, float stoneAmount) {
    // Each amount is made readable first and then followed by its sprite text, wood before stone.
    // The sprite constants are turned into std::string so they can be joined with +.
    return "Do you really want to demolish this building? You will receive " +
           UnitConverter::ConvertUnitsToReadable(woodAmount) + " " + std::string(Sprites::woodSprite) +
           " and " + UnitConverter::ConvertUnitsToReadable(stoneAmount) + " " +
           std::string(Sprites::stoneSprite) + " back.";
}

std::string GameTexts::GetNewItemReceivedPopupBodyText(std::string_view itemName, int itemLevel) {
    // "Sword" at level 3 gives "You received Sword (+3)!". The view is copied into a std::string,
    // so it need only live for the call.
    return "You received " + std::string(itemName) + " (+" + std::to_string(itemLevel) + ")!";
}

std::string GameTexts::GetNewUnitCardReceivedPopupBodyText(Enums::UnitNames unitName) {
    return "You received " + Enums::GetEnumName(unitName) + " card!";
}

std::string GameTexts::GetLevelText(int levelID) {
    return "Level " + std::to_string(levelID);
}

}  // namespace orc::game
