/*
 * Stores named parameters and the current playback state, and stamps a new revision on accepted
 * changes so that a polling reader notices them. Setters go through Writable, which finds or
 * creates the parameter, while getters use Find and create nothing. State time is not accumulated
 * per frame but computed on demand from the world clock, so Play and SetSpeed must keep its base,
 * start point and speed consistent.
 */
#include "engine/fx/Animator.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace orc {
namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

AnimatorParameter* Animator::Find(std::string_view name) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

// Null means the name already exists with another type, and callers then skip both the write and
// Touch, leaving the revision unchanged. The pointer refers into parameters_, so a later call that
// adds a parameter can invalidate it.
AnimatorParameter* Animator::Writable(std::string_view name, AnimatorParameterType type) {
    if (AnimatorParameter* p = Find(name)) {
        if (p->type == type)
            return p;
        Log::Warning("Animator parameter '" + std::string(name) + "' on '" + gameObject().Name() + "' is a " +
                     TypeName(p->type) + ", not a " + TypeName(type) + "; the change is ignored");
        return nullptr;
    }
    parameters_.push_back({std::string(name), type});
    return &parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Bool)) {
        p->boolValue = value;
        Touch();
    }
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr && p->type == AnimatorParameterType::Bool && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Int)) {
        p->intValue = value;
        Touch();
    }
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Float)) {
        p->floatValue = value;
        Touch();
    }
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = true;
        Touch();
    }
}

// Resetting an unknown name creates it as an unset trigger, because this goes through Writable
// too.
void Animator::ResetTrigger(std::string_view name) {
    if (AnimatorParameter* p = Writable(name, AnimatorParameterType::Trigger)) {
        p->boolValue = false;
        Touch();
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p != nullptr && p->type == AnimatorParameterType::Trigger && p->boolValue;
}

bool Animator::ConsumeTrigger(std::string_view name) {
    // Find rather than Writable, so polling an unknown or differently typed name neither adds a
    // parameter nor logs a warning.
    AnimatorParameter* p = Find(name);
    if (p == nullptr || p->type != AnimatorParameterType::Trigger || !p->boolValue)
        return false;
    p->boolValue = false;
    Touch();
    return true;
}

double Animator::Now() const {
    return world().time().time;
}

void Animator::Play(std::string_view state, bool fromStart) {
    // The playCount_ test lets a first Play with an empty name count as a start, since state_ is
    // also empty before that.
    if (!fromStart && playCount_ > 0 && state_ == state)
        return;
    state_ = std::string(state);
    stateStart_ = Now();
    speedSince_ = stateStart_;
    stateTimeBase_ = 0;
    ++playCount_;
    Touch();
}

float Animator::StateTime() const {
    if (playCount_ == 0)
        return 0;
    // Started at time 10 with speed 1 and slowed to 0.5 at 12, the base is 2; at 16 the result is
    // 2 + 4 * 0.5 = 4.
    return static_cast<float>(stateTimeBase_ + (Now() - speedSince_) * speed_);
}

void Animator::SetSpeed(float speed) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    speed = std::max(0.0f, speed);
    if (speed == speed_)
        return;
    // Keep the state time gathered at the old speed.
    if (playCount_ > 0) {
        // StateTime reads speedSince_ and speed_, so the base must be taken before either changes;
        // otherwise the time already played would be lost or rescaled.
        stateTimeBase_ = StateTime();
        speedSince_ = Now();
    }
    speed_ = speed;
    Touch();
}

}  // namespace orc
