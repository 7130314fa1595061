#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The heads-up display of the game scene, laid out for a portrait phone: the resource counters
// and the settings, beta-panel and shop buttons along the top; the camera jumps, the inventory,
// cards and collections buttons along the bottom, with the finish-level button above them. Both
// bars go away during a level's intro flight.
GameObject& BuildHudCanvas(World& world);

}  // namespace orc::game
