#pragma once

#include "engine/core/ComponentRoster.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class Collider;

// Every collider that is active and enabled, for views that show colliders (the grey stand-in
// boxes of objects without a look) without walking the whole scene each frame. A collider files
// itself here when it becomes active and enabled and leaves when it stops being either.
class ColliderRegistry : public WorldSystem, public ComponentRoster<Collider> {
public:
    explicit ColliderRegistry(World& /*world*/) {}
};

}  // namespace orc
