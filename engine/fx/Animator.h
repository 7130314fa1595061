#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace orc {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool boolValue = false;  // also a trigger's "set" flag
    int intValue = 0;
    float floatValue = 0;
};

// What game code asks an animated model to show: named parameters (bool, int, float and
// triggers) and the state it was told to play, with when it started. Nothing is animated here;
// the renderer polls this record (Revision() tells it whether anything changed) and consumes
// triggers as it acts on them.
//
// A parameter is made by its first Set. Setting it later with another type is refused with a
// warning; reading it with another type (or reading a parameter never set) gives false or 0.
class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until the renderer consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // True (and the trigger cleared) when it was set.
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }

    // Switches to `state`. With `fromStart` the state starts over even if it is already playing;
    // without, playing the current state again changes nothing.
    void Play(std::string_view state, bool fromStart = true);
    // Empty until the first Play.
    const std::string& CurrentState() const { return state_; }
    // Game-clock time at which the current state (re)started.
    double StateStartTime() const { return stateStart_; }
    // How many times any state was started; a replay of the same state counts too.
    int StatePlayCount() const { return playCount_; }
    // Seconds of animation into the current state: game time since it started, times the speed.
    float StateTime() const;

    // Playback speed of the model's animations (1 = authored pace, 0 = frozen); never negative.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    // Grows with every change to parameters, state or speed. Revisions come from one clock shared
    // by all animators and never repeat (nor are 0), so a reader that keeps what it read at a
    // revision can tell it is still good even when the animator it reads is another one now.
    std::uint64_t Revision() const { return revision_; }

private:
    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
    // The parameter to write, made if new; absent (after a warning) when it has another type.
    AnimatorParameter* Writable(std::string_view name, AnimatorParameterType type);
    double Now() const;
    void Touch() { revision_ = ++revisionClock_; }

    std::vector<AnimatorParameter> parameters_;
    std::string state_;
    double stateStart_ = 0;
    int playCount_ = 0;
    float speed_ = 1;
    double stateTimeBase_ = 0;  // state time gathered before the last speed change
    double speedSince_ = 0;     // game time of the last speed change or state start
    inline static std::uint64_t revisionClock_ = 0;
    std::uint64_t revision_ = ++revisionClock_;
};

}  // namespace orc
