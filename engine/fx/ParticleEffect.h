#pragma once

#include <cstdint>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"

namespace orc {

enum class ParticleStopBehavior {
    StopEmitting,          // no new particles; the live ones fade out over their lifetime
    StopEmittingAndClear,  // no new particles and the live ones vanish at once
};

// What the effect does to its own object once it has stopped, after notifying.
enum class ParticleStopAction {
    None,
    Disable,  // deactivate the object (pooled effects)
    Destroy,  // destroy the object (one-shot effects)
};

// A particle effect's life, without the particles: it emits for Duration seconds (or until
// stopped when looping), then its last particles live for ParticleLifetime seconds; once none
// is left it has stopped, reports it (Stopped) and applies its stop action. The renderer
// reads IsPlaying/IsAlive, Time and PlayCount to draw the particles.
//
// Runs on the game clock unless told to use unscaled time, and only while its object is
// active: deactivating the object ends the effect at once without a report (the pool that
// deactivated it already knows). The report comes from the frame loop, never from inside
// Play or Stop, in the first frame in which the effect is found stopped.
class ParticleEffect : public Component {
public:
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    float ParticleLifetime() const { return lifetime_; }
    void SetParticleLifetime(float seconds);
    // Start playing whenever the object becomes active (off by default: effects are played
    // when something happens).
    bool PlaysOnAwake() const { return playOnAwake_; }
    void SetPlaysOnAwake(bool play) { playOnAwake_ = play; }
    bool UsesUnscaledTime() const { return unscaled_; }
    void SetUsesUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    ParticleStopAction StopAction() const { return stopAction_; }
    void SetStopAction(ParticleStopAction action) { stopAction_ = action; }

    // Starts emitting from the beginning, also when already playing.
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes the live particles; an effect that is not emitting has then stopped.
    void Clear();

    // Emitting new particles.
    bool IsPlaying() const { return state_ == State::Emitting; }
    // Emitting, or particles still live.
    bool IsAlive() const { return state_ != State::Idle; }
    bool IsStopped() const { return state_ == State::Idle; }
    // Seconds since the last Play.
    float Time() const { return static_cast<float>(time_); }
    int PlayCount() const { return playCount_; }

    // Sent once each time the effect stops, with the effect.
    Signal<ParticleEffect&>& Stopped() { return stopped_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class State { Idle, Emitting, Lingering };
    void EndEmission();
    void Report();

    float duration_ = 1;
    bool looping_ = false;
    float lifetime_ = 0;
    bool playOnAwake_ = false;
    bool unscaled_ = false;
    ParticleStopAction stopAction_ = ParticleStopAction::None;
    State state_ = State::Idle;
    double time_ = 0;
    double aliveUntil_ = 0;  // effect time at which the last particle dies, once emission ended
    bool reportPending_ = false;
    std::int64_t playFrame_ = -1;
    int playCount_ = 0;
    Signal<ParticleEffect&> stopped_;
};

}  // namespace orc
