#pragma once

#include "game/ui/InitChildrenAtStart.h"

namespace orc::game {

// The canvas that holds the shared popups. It outlives scene changes, so a popup asked for in one
// scene is the same object in the next; build it as a root object, once.
class PopupsCanvas : public InitChildrenAtStart {
protected:
    void Awake() override;
};

}  // namespace orc::game
