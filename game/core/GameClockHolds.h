#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace orc {
class World;
}

namespace orc::game {

// The windows that stop the game clock while they are open. Several can be open at once (the
// daily reward shows over the offline revenue at start), so the clock runs again only when the
// last of them lets go, at the scale it had before the first one took it.
class GameClockHolds : public WorldSystem {
public:
    explicit GameClockHolds(World& world) : world_(world) {}

    // Both are idempotent per holder: a window shown twice still needs one release.
    void Hold(const void* holder);
    void Release(const void* holder);

    bool IsHeld() const { return !holders_.empty(); }

private:
    World& world_;
    std::vector<const void*> holders_;
    float scaleBeforeHold_ = 1.0f;
};

}  // namespace orc::game
