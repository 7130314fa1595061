#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the loot popup: a narrow panel under the top bar listing what an opened chest
// gave, each line a picture and a text. It lets every tap through, so the player can go on
// tapping chests while it shows. Also registers its line template ("UI/LootItemUI").
GameObject& BuildLootFlashCanvas(World& world);

}  // namespace orc::game
