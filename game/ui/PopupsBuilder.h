#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the shared popups (yes/no, OK, OK with a picture), laid out for a portrait
// phone. It survives scene changes, so it is built once per run: a second call hands back the
// canvas already there.
GameObject& BuildPopupsCanvas(World& world);

}  // namespace orc::game
