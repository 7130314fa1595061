#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace orc {
class World;
}

namespace orc::game {

// The stage map scene: a small landscape with a winding chain of stage platforms, the home stage
// first and one per level after it, the army and orc figures, the tags over the stages, a camera
// the player drags along the chain, and the level window.
struct StageMapScene {
    static constexpr const char* kArmyFigureTemplate = "Map/ArmyFigure";
    static constexpr const char* kOrcFigureTemplate = "Map/OrcFigure";
    // Height of a platform's top, where the figures stand.
    static constexpr float kPlatformHeight = 0.6f;
    // Where the tutorial arrow over a stage points from: above the figures standing on it.
    static constexpr float kTutorialArrowHeight = 5.5f;

    static void Build(World& world, int levelCount);
    // Where stage `index` (0 the home stage) stands on the map.
    static Vec3 StagePosition(int index);
    // The camera's pose looking at `target` on the ground.
    static Vec3 CameraPositionFor(Vec3 target);
    static Quat CameraRotation();
};

}  // namespace orc::game
