#pragma once

#include <vector>

namespace orc {
class GameObject;
class Image;
class World;
}  // namespace orc

namespace orc::game {

// The victory screen of the game scene, over the heads-up display.
GameObject& BuildVictoryScreenCanvas(World& world);
// The stage map's level window.
GameObject& BuildLevelInfoWindowCanvas(World& world);
// A row of `count` star pictures, `starSize` large and centred in `parent`, for a star tag or a
// star reveal; the stars in order.
std::vector<Image*> CreateStarRow(GameObject& parent, int count, float starSize, float y);

}  // namespace orc::game
