#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace orc {

class World;
class WorldBar;

// Every world bar that is active and enabled, so that drawing finds them without walking the
// scene (a battle holds thousands of objects, most of them no bar). A bar files itself here when it
// becomes active and enabled and takes itself out when it stops being either (deactivation, pooling,
// disabling, destruction). Both take constant time: a crowd of fighters going in and out of their
// pools costs nothing per bar already listed. The list is in no particular order.
class WorldBarRegistry : public WorldSystem {
public:
    explicit WorldBarRegistry(World& /*world*/) {}

    void Add(WorldBar& bar);
    void Remove(WorldBar& bar);
    const std::vector<WorldBar*>& Bars() const { return bars_; }

private:
    std::vector<WorldBar*> bars_;
};

}  // namespace orc
