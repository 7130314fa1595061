#pragma once

#include <string>
#include <string_view>

#include "game/core/Enums.h"

namespace orc::game {

// The game's fixed English texts and the messages composed from them.
struct GameTexts {
    static constexpr std::string_view EQUIP_BUTTON = "Equip";
    static constexpr std::string_view EQUIPPED_BY_OTHER_CHARACTER = "Equipped by other character";
    static constexpr std::string_view ARE_YOU_SURE_TEXT = "Are you sure?";
    static constexpr std::string_view LEAVE_GAME_POPUP_BODY_TEXT =
        "Are you sure you want to leave this game?";
    static constexpr std::string_view ITEM_UPGRADED_SUCCESSFULLY = "Item upgraded successfully!";
    static constexpr std::string_view ITEM_UPGRADING_FAILED = "Item upgrading failed!";
    static constexpr std::string_view OPEN_FREE_CHEST = "Open";
    static constexpr std::string_view BUY_PREMIUM_CHEST = "Do you really want to buy this chest?";
    static constexpr std::string_view YES_BUTTON = "Yes";
    static constexpr std::string_view CANCEL_BUTTON = "Cancel";

    // Title of an upgrade panel; empty for a type without one.
    static std::string GetBuildingUpgradeName(Enums::BuildingUpgradeType upgradeType);
    static std::string GetUnitMaxLevelReachedText(int cardNextLevel);
    // Amounts shown as readable numbers followed by their icons.
    static std::string GetSellBuildingPopupBodyText(float woodAmount, float stoneAmount);
    static std::string GetNewItemReceivedPopupBodyText(std::string_view itemName, int itemLevel);
    static std::string GetNewUnitCardReceivedPopupBodyText(Enums::UnitNames unitName);
    static std::string GetLevelText(int levelID);
};

}  // namespace orc::game
