#pragma once

#include <string_view>

#include "game/core/Enums.h"

namespace orc {
class World;
}

namespace orc::game {

// Object templates of the small world-space effects the interface shows: the wood and stone that
// pop out of a tapped sawmill or quarry, and the floating amount of a resource drop. Pooled: take
// them through the object pools by these names.
struct HudEffectTemplates {
    static constexpr std::string_view kWoodPopUp = "Effects/WoodPopUp";
    static constexpr std::string_view kStonePopUp = "Effects/StonePopUp";
    static constexpr std::string_view kFloatingText = "Effects/FloatingText";

    // The pop-up template of a tap facility's resource (empty for the others).
    static std::string_view PopUpFor(Enums::ResourceType resourceType);
    // Registers those the world does not have yet.
    static void Register(World& world);
};

}  // namespace orc::game
