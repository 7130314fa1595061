#pragma once

#include "engine/core/ComponentRoster.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class ParticleEffect;

// Every particle effect that is active and enabled, so the render snapshot finds the sparks to
// draw without walking the whole scene each frame. An effect files itself here when it becomes
// active and enabled and leaves when it stops being either; it touches the roster when it is
// destroyed, which the list does not show but which decides which of an object's effects is its
// first.
class ParticleEffectRegistry : public WorldSystem, public ComponentRoster<ParticleEffect> {
public:
    explicit ParticleEffectRegistry(World& /*world*/) {}
};

}  // namespace orc
