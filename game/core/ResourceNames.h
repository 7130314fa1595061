#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orc::game {

// The resource names the authored data may use, so a misspelt one stops the start instead of
// failing for ever in play. The game owns these lists; the client draws every name in them (its
// tests hold it to that).
struct ResourceNames {
    // A soldier template the battle registers in every level: "Units/<unit type>".
    static bool IsUnitTemplate(std::string_view name);

    // A picture the client paints: the inline resource icons ("Gold"), and the families
    // Icons/Resources, Icons/Stats, Icons/Upgrades, Icons/Buildings, Icons/Enemies, Icons/Rewards,
    // Icons/Slots, Icons/Chests, Frames, Cards (each followed by one of its enumeration's names) and
    // Items/<item picture>.
    static bool IsSprite(std::string_view name);
    // Every sprite of the enumerated families, one per member.
    static std::vector<std::string> EnumeratedSprites();

    // A model the client has, by the look name scene objects carry ("prop.pine").
    static bool IsLook(std::string_view name);
    static const std::vector<std::string>& Looks();
};

}  // namespace orc::game
