#pragma once

namespace orc {
class World;
}

namespace orc::game {

// The object templates a level's kingdom and battle are made of: the battle's fighters, arrows,
// effects and drops, and one building per authored building record, each building dressed with its
// look and a collider so that the player can tap it. Registering again replaces them.
void RegisterLevelTemplates(World& world);

}  // namespace orc::game
