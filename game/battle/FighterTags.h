#pragma once

#include "game/core/Enums.h"

namespace orc::game {

// The scene tags by which fighters find each other.
struct FighterTags {
    static constexpr const char* kPlayerUnit = "PlayerUnit";
    static constexpr const char* kMob = "Mob";
    // The tag named after the kind of fighter.
    static constexpr const char* TagOf(Enums::EnemyType type) {
        return type == Enums::EnemyType::PlayerUnit ? kPlayerUnit : kMob;
    }
    // Mobs' colliders sit on this physics layer (mask 2048) for area attacks and chest guards.
    static constexpr int kMobLayer = 11;
    static constexpr std::uint32_t kMobLayerMask = 1u << kMobLayer;
};

}  // namespace orc::game
