#pragma once

namespace orc {
class GameObject;
class World;
}  // namespace orc

namespace orc::game {

// The canvas of the shop window of the game scene: a tab for each authored category and, below
// them, the cards of the current one in a list that scrolls. Hidden until the top bar opens it.
GameObject& BuildShopWindowCanvas(World& world);

}  // namespace orc::game
