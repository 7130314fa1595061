#pragma once

namespace orc {
class GameObject;
class World;
struct Vec2;
}  // namespace orc

namespace orc::game {

struct Placement;

// The canvas of the unit windows of the game scene, laid out for a portrait phone: the units
// window (figure, experience, level, skill points and the Health and Strength lines), the cards
// window (a grid of sixteen card slots) and the unit window over it (unlock or upgrade a type).
// All wait hidden until opened. Also registers the card slot template ("UI/UnitCardDisplay").
GameObject& BuildUnitWindowsCanvas(World& world);

// The heads-up button that opens the units window, with the badge of unspent skill points.
GameObject& BuildUnitsButton(GameObject& parent, const Placement& placement);

}  // namespace orc::game
