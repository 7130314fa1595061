#pragma once

#include <string>

#include "game/core/Enums.h"

namespace orc::game {

// The authored card of one unit type.
struct UnitCard {
    Enums::UnitNames unitName = Enums::UnitNames::Archer;
    std::string sprite;
    Enums::CardRarity rarity = Enums::CardRarity::Common;
    std::string unitTemplate;
    std::string buildingTemplate;
};

}  // namespace orc::game
