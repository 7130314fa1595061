#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the offline revenue window, above the heads-up display and below the shared
// popups: how long the player was away, a grid of what was earned (resources, experience per unit
// type, items) and the collect button. Also registers its tile template ("UI/OfflineRevenueTile").
GameObject& BuildOfflineRevenueCanvas(World& world);

}  // namespace orc::game
