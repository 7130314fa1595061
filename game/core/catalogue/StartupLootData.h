#pragma once

#include "engine/core/Math.h"
#include "game/core/Enums.h"

namespace orc::game {

// An item chest placed on the ground the first time a level is prepared.
struct StartupLootData {
    Vec3 spawnPosition;
    Enums::ItemGrade itemGrade = Enums::ItemGrade::Common;
};

}  // namespace orc::game
