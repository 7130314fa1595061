#pragma once

#include <string>
#include <vector>

namespace orc::app {

// Every sprite name the game's data and texts use: the inline resource icons, the catalogue's
// icons, frames, card and item pictures, the login calendar's icons, and the interface set.
std::vector<std::string> GameSpriteNames();

}  // namespace orc::app
