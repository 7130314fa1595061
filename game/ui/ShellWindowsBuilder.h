#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the settings, the rating prompt and the beta panel, laid out for a portrait
// phone, above the heads-up display and below the shared popups (the settings' questions show
// over it). The frame-rate overlay the settings toggle, the intro's "tap to skip" hint and the
// level-up banner are placed on `hudCanvas`.
GameObject& BuildShellWindowsCanvas(World& world, GameObject& hudCanvas);

}  // namespace orc::game
