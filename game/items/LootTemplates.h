#pragma once

namespace orc {
class TemplateRegistry;
}

namespace orc::game {

// The object templates of the loot on the battlefield: the chest (its look, a collider a tap
// meets and the guarded label over it) and the sparkle of an opened chest.
struct LootTemplates {
    static constexpr const char* kTreasureChest = "Loot/TreasureChest";
    static constexpr const char* kPickUpEffect = "Effects/PickUpEffect";

    static void Register(TemplateRegistry& templates);
};

}  // namespace orc::game
