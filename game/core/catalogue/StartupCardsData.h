#pragma once

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace orc::game {

// A card chest placed on the ground the first time a level is prepared.
struct StartupCardsData {
    Vec3 spawnPosition;
    Enums::UnitNames unitType = Enums::UnitNames::Archer;
    int amount = 0;
};

}  // namespace orc::game
