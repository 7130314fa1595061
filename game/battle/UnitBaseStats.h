#pragma once

#include <map>

#include "game/core/Enums.h"

namespace orc::game {

// The authored base values of one unit or mob type. Stat blocks point at the catalogue's record
// instead of copying it, so every fighter of a type shares one record.
struct UnitBaseStats {
    std::map<Enums::UnitStatTypes, float> BaseStats;

    // A fresh record holds every statistic at 0 until authored values replace them.
    UnitBaseStats() {
        for (const auto stat : Enums::GetEnumValues<Enums::UnitStatTypes>())
            BaseStats[stat] = 0.0f;
    }
};

}  // namespace orc::game
