#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace orc::game {

// Wakes the hidden windows below it when the scene starts: shows every direct child for one
// frame, so each is created (and registered as its window type's one instance), then hides
// them again. A window opened during that frame is left open.
class InitChildrenAtStart : public Component {
protected:
    void Start() override;

private:
    Routine HideChildrenNextFrame();
};

}  // namespace orc::game
