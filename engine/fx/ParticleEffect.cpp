/*
 * Takes an effect from emitting through lingering to idle on a clock that Update advances.
 * Stopping only changes the state and leaves a report pending, so listeners and the stop action
 * run from Update. Enabling files the effect with the registry; disabling takes it out, forces it
 * idle and drops a pending report.
 */
#include "engine/fx/ParticleEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffectRegistry.h"

namespace orc {

void ParticleEffect::SetDuration(float seconds) {
    duration_ = std::max(0.0f, seconds);
}

void ParticleEffect::SetParticleLifetime(float seconds) {
    lifetime_ = std::max(0.0f, seconds);
}

void ParticleEffect::Play() {
    state_ = State::Emitting;
    time_ = 0;
    // A stop that was not yet reported is dropped, because the effect is alive again.
    reportPending_ = false;
    playFrame_ = world().time().frameCount;
    ++playCount_;
}

void ParticleEffect::EndEmission() {
    state_ = State::Lingering;
    // Fixed at this moment: a later SetParticleLifetime does not move the end of particles already
    // lingering.
    aliveUntil_ = time_ + lifetime_;
}

void ParticleEffect::Stop(ParticleStopBehavior behavior) {
    if (state_ == State::Emitting)
        EndEmission();
    // Runs after EndEmission because Clear acts only on a lingering effect.
    if (behavior == ParticleStopBehavior::StopEmittingAndClear)
        Clear();
}

void ParticleEffect::Clear() {
    // An idle effect has no new stop to report, so clearing twice cannot notify twice.
    if (state_ != State::Lingering)
        return;
    state_ = State::Idle;
    reportPending_ = true;
}

void ParticleEffect::OnEnable() {
    world().System<ParticleEffectRegistry>().Add(*this);
    if (playOnAwake_)
        Play();
}

void ParticleEffect::OnDisable() {
    state_ = State::Idle;
    reportPending_ = false;
    if (ParticleEffectRegistry* registry = world().FindSystem<ParticleEffectRegistry>())
        registry->Remove(*this);
}

void ParticleEffect::OnDestroy() {
    if (ParticleEffectRegistry* registry = world().FindSystem<ParticleEffectRegistry>())
        registry->Touch(*this);
}

void ParticleEffect::Update() {
    if (state_ != State::Idle) {
        const TimeState& time = world().time();
        // Played during this frame: its time starts with the next one.
        if (time.frameCount != playFrame_)
            time_ += unscaled_ ? time.unscaledDeltaTime : time.deltaTime;
        if (state_ == State::Emitting && !looping_ && time_ >= duration_) {
            const double over = time_ - duration_;
            // Lingering is measured from the exact end of emission, not from this frame. With
            // duration 1, lifetime 0.5 and a time of 1.2, aliveUntil_ becomes 1.5 and the time
            // returns to 1.2. A long frame reaching 1.6 passes both ends in this one update.
            time_ = duration_;
            EndEmission();
            time_ += over;
        }
        if (state_ == State::Lingering && time_ >= aliveUntil_) {
            state_ = State::Idle;
            reportPending_ = true;
        }
    }
    if (reportPending_)
        Report();
}

void ParticleEffect::Report() {
    // Cleared before the listeners run, so a new stop caused by one of them stays pending for a
    // later update.
    reportPending_ = false;
    // A listener may play the effect again or take the object away; only a still-stopped
    // effect gets its stop action.
    Ref<ParticleEffect> self(this);
    stopped_.Emit(*this);
    if (!self || !IsStopped() || !gameObject().ActiveInHierarchy() || gameObject().IsDestroyRequested())
        return;
    switch (stopAction_) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            world().Destroy(gameObject());
            break;
    }
}

}  // namespace orc
