/*
 * Pooled visuals of the battle: arrows that steer themselves each frame, and particle effects
 * shown at a point. ShowEffect moves the object and plays its particles; the effect's stop signal,
 * connected at the first lookup, then hands the object back to its pool. Lookups and the
 * connection are kept between uses of the same object.
 */
#include "game/battle/BattleEffects.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleEffect.h"

namespace orc::game {

namespace {
constexpr float kArrowAimHeight = 3.0f;
}

void Arrow::SetTarget(Vec3 spawnPosition, GameObject& target) {
    transform().SetPosition(spawnPosition);
    _isFlying = true;
    _destinationTarget = &target;
    _lastTargetPosition = target.transform().Position();
}

void Arrow::Update() {
    if (!_isFlying)
        return;
    if (GameObject* target = _destinationTarget.Get())
        _lastTargetPosition = target->transform().Position();
    // Only x and z come from the target; the aim's height is a fixed world y.
    const Vec3 aim{_lastTargetPosition.x, kArrowAimHeight, _lastTargetPosition.z};
    transform().LookAt(aim);
    transform().Translate(transform().Forward() * (_moveSpeed * world().time().deltaTime));
    // Measured to the target, not to the aim: an arrow at height 3 over a target at y = 0 arrives
    // 4 units away on the ground, as 3 and 4 give 5. From that height a threshold of 3 or less
    // would never be met.
    if (Distance(transform().Position(), _lastTargetPosition) < _stopMoveThreshold) {
        _isFlying = false;
        ReturnToPool();
    }
}

ParticleEffect* PooledParticleEffect::Particles() {
    if (!_particles) {
        _particles = gameObject().GetComponentInChildren<ParticleEffect>(true);
        if (ParticleEffect* particles = _particles.Get()) {
            _stopped = particles->Stopped().Connect([this](ParticleEffect&) {
                // The signal can arrive when the object is already back in its pool.
                if (!IsInPool())
                    ReturnToPool();
            });
        }
    }
    return _particles.Get();
}

void PooledParticleEffect::PlayParticlesAt(Vec3 position) {
    transform().SetPosition(position);
    if (ParticleEffect* particles = Particles()) {
        particles->Play();
    } else {
        ReturnToPool();  // nothing to show
    }
}

void MagicExplosion::ShowEffect(Vec3 position) {
    if (!_lookedUp) {
        _audioSource = gameObject().GetComponentInChildren<AudioSource>(true);
        _lookedUp = true;
    }
    PlayParticlesAt(position);
    AudioSource* sound = _audioSource.Get();
    // Without a sound the camera stays null too, so the one check below covers both pointers.
    const Camera* camera = sound != nullptr ? Camera::Main(world()) : nullptr;
    if (camera == nullptr)
        return;
    const Vec3 viewport = camera->WorldToViewportPoint(position);
    if (viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f)
        sound->Play();
}

void DamageAreaEffect::ShowEffect(Vec3 clickPosition) {
    PlayParticlesAt({clickPosition.x, transform().Position().y, clickPosition.z});
}

}  // namespace orc::game
