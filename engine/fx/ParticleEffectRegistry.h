#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class ParticleEffect;

// Every particle effect that is active and enabled, so the render snapshot finds the sparks to
// draw without walking the whole scene each frame. An effect files itself here when it becomes
// active and enabled and leaves when it stops being either; the list is in no particular order.
// Version() changes whenever the list does and also when an effect is destroyed while disabled,
// which the list does not show but which decides which of an object's effects is its first.
class ParticleEffectRegistry : public WorldSystem {
public:
    explicit ParticleEffectRegistry(World& /*world*/) {}

    void Add(ParticleEffect& effect) {
        if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end())
            effects_.push_back(&effect);
        ++version_;
    }
    void Remove(ParticleEffect& effect) {
        std::erase(effects_, &effect);
        ++version_;
    }
    void Touch() { ++version_; }
    const std::vector<ParticleEffect*>& Effects() const { return effects_; }
    std::uint64_t Version() const { return version_; }

private:
    std::vector<ParticleEffect*> effects_;
    std::uint64_t version_ = 0;
};

}  // namespace orc
