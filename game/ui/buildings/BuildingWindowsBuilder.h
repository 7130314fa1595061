#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the building windows of the game scene, laid out for a portrait phone: the build
// window (a column of up to seven rows, one per unit building type) and the upgrade window (a
// panel per upgrade and the sell button with the refund below them). Both wait hidden until an
// empty slot or a building is tapped. Also registers the row and panel templates they are made
// from ("UI/NewBuildingRow", "UI/UpgradeBuildingPanel").
GameObject& BuildBuildingWindowsCanvas(World& world);

}  // namespace orc::game
