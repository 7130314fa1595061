#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/PooledObject.h"

namespace orc {
class AudioSource;
class ParticleEffect;
}  // namespace orc

namespace orc::game {

// The archer's arrow: only a visual, the damage was dealt when it was shot. Flies straight at a point
// 3 units above its target and goes back to its pool on arrival. A target that was pooled meanwhile
// is still flown to, where it was left; one that was destroyed, to where it was last seen.
class Arrow : public PooledObject {
public:
    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    void SetStopMoveThreshold(float distance) { _stopMoveThreshold = distance; }
    void SetTarget(Vec3 spawnPosition, GameObject& target);
    bool IsFlying() const { return _isFlying; }

protected:
    void Update() override;

private:
    float _moveSpeed = 130.0f;
    float _stopMoveThreshold = 5.0f;
    Ref<GameObject> _destinationTarget;
    Vec3 _lastTargetPosition{};
    bool _isFlying = false;
};

// Plays a particle effect at a point and goes back to its pool when the effect has stopped: the
// mage's blast and the tap marker.
class PooledParticleEffect : public PooledObject {
protected:
    void PlayParticlesAt(Vec3 position);
    ParticleEffect* Particles();

private:
    Ref<ParticleEffect> _particles;
    ScopedConnection _stopped;
};

// The mage's explosion, with its sound when it goes off on screen.
class MagicExplosion : public PooledParticleEffect {
public:
    void ShowEffect(Vec3 position);

private:
    Ref<AudioSource> _audioSource;
    bool _lookedUp = false;
};

// The marker where a tap struck the ground; it keeps its own height.
class DamageAreaEffect : public PooledParticleEffect {
public:
    void ShowEffect(Vec3 clickPosition);
};

}  // namespace orc::game
