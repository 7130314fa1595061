#pragma once

#include <functional>
#include <string>

#include "engine/core/fwd.h"

namespace orc::game {

// A canvas of windows drawn at `sortOrder`. `buildWindows` makes the windows on it inside one build,
// so each wakes seeing the whole canvas; when the scene starts they are woken once and hidden
// (InitChildrenAtStart).
GameObject& BuildWindowsCanvas(World& world, std::string name, int sortOrder,
                               const std::function<void(GameObject& canvas)>& buildWindows);

}  // namespace orc::game
