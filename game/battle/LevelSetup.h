#pragma once

namespace orc {
class GameObject;
}

namespace orc::game {

class LevelController;
struct LevelLayout;

// Makes the objects of one level from its authored layout, as children of the level object: the
// ground (drawn, tappable and walkable), obstacles and scenery, the building slots and the farm's
// slot, the sawmill and the quarry, the keep, the gathering area, the town view, the enemy camps and
// the intro flight, and tells the level controller which of them are its own. The level object
// should be inactive, so that everything wakes together when the level starts.
struct LevelSetup {
    // Half the footprint of a building standing on a slot, cut out of the walkable ground; its
    // door (where units leave, 3 in front of the centre) stays outside it.
    static constexpr float kBuildingHalfWidth = 3.0f;
    static constexpr float kBuildingHalfDepth = 2.4f;
    // Height above the facilities at which their yield pops up.
    static constexpr float kPopUpHeight = 5.0f;

    // `flyingCamera` is the object the intro flight moves (the main camera); without one the level
    // gets no intro flight.
    static void Build(GameObject& level, LevelController& controller, const LevelLayout& layout,
                      GameObject* flyingCamera);
};

}  // namespace orc::game
