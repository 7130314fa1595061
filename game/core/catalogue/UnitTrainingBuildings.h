#pragma once

#include "game/core/ConstantTable.h"
#include "game/core/Enums.h"

namespace orc::game {

// The building that trains each unit type.
inline constexpr ConstantTable<Enums::UnitNames, Enums::BuildingType, 7> kUnitTrainingBuildings{{{
    {Enums::UnitNames::Archer, Enums::BuildingType::Archery},
    {Enums::UnitNames::Swordsman, Enums::BuildingType::Barracks},
    {Enums::UnitNames::Crossbowman, Enums::BuildingType::Fletchery},
    {Enums::UnitNames::Knight, Enums::BuildingType::Stables},
    {Enums::UnitNames::Infantry, Enums::BuildingType::InfantryBarracks},
    {Enums::UnitNames::Mage, Enums::BuildingType::MageTower},
    {Enums::UnitNames::Priest, Enums::BuildingType::Temple},
}}};

}  // namespace orc::game
