#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace orc::game {

class LevelController;

// Sends the camera to the kingdom or to the front line of the player's army, from the bottom bar's
// buttons and when a level is opened. Both places are the current level's own (its town view and
// its gathering point).
class CameraJumpScript : public Component {
public:
    // Every jump lands at this height; the front view stands this far back and to the left of it.
    static constexpr float kJumpHeight = 40.0f;
    static constexpr float kFightViewOffset = 40.0f;

    // The camera that jumps; the main camera when created (or at the first jump if there was none).
    Camera* GetCamera() const;
    void SetCamera(Camera* camera) { _cam = camera; }

    // Above the current level's town view. Nothing without a hub or when the level lacks the point.
    void JumpToBase();
    // Behind the player's unit farthest from the town, or behind the gathering point when the army
    // is empty. Nothing without a hub or when the level lacks either point.
    void JumpToFight();

protected:
    void Awake() override;

private:
    // The camera's view stays over the level's ground (the land around it is only scenery).
    void KeepOverGround(const LevelController& level);
    // Lands the camera and ends any glide it had, so it stays where it was sent. False without a camera.
    bool PlaceCamera(Vec3 position);

    mutable Ref<Camera> _cam;
};

}  // namespace orc::game
