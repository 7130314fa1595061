#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The daily login window of the game scene, above the heads-up display and below the shared
// popups (the picture of an item or card received shows over it).
GameObject& BuildDailyLoginWindowCanvas(World& world);

}  // namespace orc::game
