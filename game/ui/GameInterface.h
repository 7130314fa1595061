#pragma once

namespace orc {
class World;
}

namespace orc::game {

// Everything the game scene shows on top of the kingdom: the heads-up display of this scene, the
// loot popup, the shared popups (built once per run; they outlive the scene) and the templates of
// the interface's world-space effects.
void BuildGameInterface(World& world);

}  // namespace orc::game
