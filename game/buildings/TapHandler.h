#pragma once

#include <array>

#include "engine/core/Math.h"

namespace orc {
class Collider;
class World;
}  // namespace orc

namespace orc::game {

// The battlefield strike of a quick double tap: every living mob within the radius that is not
// immune to spells takes a quarter of the army's average attack power (5 when the army has none).
class TapHandler {
public:
    static constexpr int kMaxHits = 25;
    static constexpr float kSphereRadius = 3.5f;
    static constexpr int kEnemiesLayer = 11;
    static constexpr float kArmyShare = 0.25f;
    static constexpr float kDamageWithoutArmy = 5.0f;

    explicit TapHandler(World& world) : _world(world) {}

    // Returns how many mobs were hit.
    int HandleEnemyTap(Vec3 tapPosition);
    // What one strike deals now.
    static float StrikeDamage();

private:
    World& _world;
    std::array<Collider*, kMaxHits> _hitColliders{};
};

}  // namespace orc::game
