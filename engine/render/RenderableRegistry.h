#pragma once

#include "engine/core/ComponentRoster.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

class Renderable;

// Every renderable that is active and enabled, so the render snapshot finds what to draw without
// walking the whole scene each frame (a battle holds thousands of objects that draw nothing). A
// renderable files itself here when it becomes active and enabled and leaves when it stops being
// either; it touches the roster when it wakes or is destroyed, which the list does not show but
// which decides the grey stand-in boxes and which of an object's renderables is its first.
class RenderableRegistry : public WorldSystem, public ComponentRoster<Renderable> {
public:
    explicit RenderableRegistry(World& /*world*/) {}
};

}  // namespace orc
