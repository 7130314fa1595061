#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of item upgrading in the game scene, laid out for a portrait phone: the upgrade
// window (the item, scroll, modifier and stone places and the upgrade button) and, over it, the
// selection list a place opens. Both wait hidden until opened. Also registers the list's row
// template ("UI/SelectItemRow").
GameObject& BuildUpgradeItemWindowsCanvas(World& world);

}  // namespace orc::game
