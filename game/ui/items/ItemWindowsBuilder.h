#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the item windows of the game scene, laid out for a portrait phone: the inventory
// window (a unit type's slots, the totals its items add, the list of its class's items) and the
// collections album. Both wait hidden until opened. Also registers the templates of the item rows,
// the album's tiles and its tabs.
GameObject& BuildItemWindowsCanvas(World& world);

}  // namespace orc::game
