#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace orc::game {

// The level's gathering area in front of the battlefield. From the moment the scene starts, and then
// every 25 seconds, it sends every player unit standing in the area (plus a margin) into battle.
class MainSpawnPointController : public Component {
public:
    static constexpr float WAVE_LENGTH_SECONDS = 25.0f;
    static constexpr float RADIUS_EXTRA_SIZE = 5.0f;

    float GetActiveRadius() const { return activeRadius; }
    void SetActiveRadius(float radius) { activeRadius = radius; }
    // How many dispatches have run (the first one at scene start).
    int DispatchCount() const { return _dispatchCount; }

protected:
    void Start() override;

private:
    Routine DispatchLoop();
    void DispatchUnitsInArea();

    float activeRadius = 15.0f;
    int _dispatchCount = 0;
};

}  // namespace orc::game
