#pragma once

namespace orc {

// An engine-side service that lives as long as its World and hooks into the frame loop
// (physics index, navigation crowd, tweens...). Created on first use through World::System<T>().
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFixedStep() {}   // after the components' FixedUpdate
    virtual void OnUpdate() {}      // after the components' Update, before routines
    virtual void OnLateUpdate() {}  // after the components' LateUpdate
    virtual void OnEndOfFrame() {}  // just before destroyed objects are removed
};

}  // namespace orc
