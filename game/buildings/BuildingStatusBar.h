#pragma once

#include "engine/core/Component.h"

namespace orc::game {

class UpgradeableBuilding;

// The timer ring above a building, as the building and its spawner or farm use it: the
// building introduces itself once when it is created, and each new wait starts the timer.
// The ring itself (its fill, its labels, hiding at height) lives with the building windows.
class BuildingStatusBar : public Component {
public:
    virtual void InitCircularProgressBar(UpgradeableBuilding& building) = 0;
    virtual void SetTimer(float seconds) = 0;
};

}  // namespace orc::game
