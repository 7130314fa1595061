#pragma once

#include "engine/core/Math.h"
#include "game/battle/BattleEffects.h"

namespace orc::game {

// The sparkle where a chest was opened; back to its pool once its particles have stopped.
class PickUpEffect : public PooledParticleEffect {
public:
    void ShowEffect(Vec3 position) { PlayParticlesAt(position); }
    ParticleEffect* Particles() { return PooledParticleEffect::Particles(); }
};

}  // namespace orc::game
