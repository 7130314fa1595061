#pragma once

#include "engine/core/Component.h"

namespace orc::game {

// Sits beside the BuildingSlot of a level's gold farm. The farm is part of the level as authored,
// not built by the player, yet it stands on a slot so that the save keeps its upgrades: a slot
// with a saved farm restores it, and a slot without one (a level played for the first time) gets
// a fresh farm here instead of an empty building place.
class AuthoredFarmSlot : public Component {
protected:
    // Runs after the slot's own start (it is added after the slot), when the slot has restored itself.
    void Start() override;
};

}  // namespace orc::game
