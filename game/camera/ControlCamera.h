#pragma once

#include <set>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/physics/Plane.h"

namespace orc::game {

// Moves the camera by touch: one finger drags the ground under it (and the drag glides on after
// release), two fingers pinch to zoom toward the pinch and, when allowed, twist to rotate. On a
// desktop the left mouse button drags like a finger and the wheel zooms toward the cursor. Sits on
// the ground object: its up direction and position define the plane the fingers drag.
class ControlCamera : public Component {
public:
    // Finger movements shorter than this in one frame do not pan (a resting finger trembles).
    static constexpr float kMinPanPixelsPerFrame = 10.0f;
    // Interface elements on this layer (labels drawn over the battlefield) do not block the camera.
    static constexpr int kCameraPassThroughLayer = 10;
    // How fast a drag's speed is taken over as the glide speed.
    static constexpr float kDragSpeedFollowRate = 5.0f;
    // A pinch step larger than this is a glitch of the touch screen, not a gesture.
    static constexpr float kMaxPinchStep = 10.0f;

    // The controlled camera; the main camera while none is set.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera) { _camera = camera; }

    bool Rotate() const { return _rotate; }
    void SetRotate(bool rotate) { _rotate = rotate; }

    float MinCameraZoom() const { return _minCameraZoom; }
    float MaxCameraZoom() const { return _maxCameraZoom; }
    // Allowed camera heights; a gesture that would leave them is ignored for that frame.
    void SetCameraZoomLimits(float minHeight, float maxHeight);
    float LerpSpeed() const { return _lerpSpeed; }
    void SetLerpSpeed(float speed) { _lerpSpeed = speed; }
    // World units the camera moves toward the cursor per wheel notch.
    float EditorScrollSpeed() const { return _editorScrollSpeed; }
    void SetEditorScrollSpeed(float speed) { _editorScrollSpeed = speed; }

    // The drag plane as last set from this object (while fingers are down).
    const orc::Plane& Plane() const { return _plane; }
    // The current drag velocity, per frame, that the glide continues with.
    Vec3 AverageSpeed() const { return _avgSpeed; }
    // Ends the glide at once, so a jump lands where it was sent.
    void StopInertia() { _avgSpeed = Vec3::Zero(); }

    // The point of the drag plane under a screen position, or zero when the ray misses it.
    Vec3 PlanePosition(Vec2 screenPosition) const;
    // How far the ground under a moving finger went this frame (previous point minus current), or
    // zero for a finger that is not moving, moved less than 10 pixels or points off the plane.
    Vec3 PlanePositionDelta(const Touch& touch) const;

protected:
    void LateUpdate() override;

private:
    // The fingers this frame, or the left mouse button acting as one when no finger is down.
    std::vector<Touch> ReadTouches() const;
    bool IsOverBlockingInterface(Vec2 screenPosition) const;
    // Whether the camera ignores the gesture: a finger it reads is over the interface, or its press
    // began there. Also keeps the record of presses that began on the interface.
    bool GestureIsOnInterface(const std::vector<Touch>& touches);
    bool IntroFlightIsPlaying() const;
    void Glide(Camera& camera, float deltaTime);
    void ZoomWithWheel(Camera& camera, float notches);
    void Pan(Camera& camera, const Touch& touch, float deltaTime);
    void Pinch(Camera& camera, const Touch& first, const Touch& second);
    bool HeightAllowed(float height) const { return height <= _maxCameraZoom && height >= _minCameraZoom; }

    Ref<Camera> _camera;
    bool _rotate = false;
    orc::Plane _plane;
    Vec3 _avgSpeed{};
    float _lerpSpeed = 3.0f;
    float _minCameraZoom = 15.0f;
    float _maxCameraZoom = 100.0f;
    float _editorScrollSpeed = 3.0f;
    std::set<int> _pressesOnInterface;  // finger ids
};

}  // namespace orc::game
