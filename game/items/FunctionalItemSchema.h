#pragma once

#include "game/core/Enums.h"
#include "game/items/ItemSchema.h"

namespace orc::game {

// A consumable spent by item upgrading.
struct FunctionalItemSchema : ItemSchema {
    Enums::FunctionalItemTypes itemType = Enums::FunctionalItemTypes::UpgradeScroll;
};

}  // namespace orc::game
