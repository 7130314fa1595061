/*
 * Turns touches, or the mouse standing in for one, into camera movement once per frame in
 * LateUpdate. The touches are read first, then checked against the interface and the intro flight;
 * what remains goes to Pan and, with a second finger, on to Pinch. Frames without touches zoom by
 * the wheel and glide instead. Pan builds the average speed that Glide later spends, while Pinch
 * and the intro flight clear it. Pan and Pinch measure on the shared drag plane, so it must be
 * refreshed before they run.
 */
#include "game/camera/ControlCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Ray.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "game/battle/BattleHubLinks.h"

namespace orc::game {
namespace {

// The angle in degrees that turns `from` onto `to`, positive when it turns counterclockwise about
// `axis` (right-hand rule).
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // One root serves both lengths: for 3 and 4, sqrt(9 * 16) = 12.
    const float lengths = std::sqrt(from.SqrLength() * to.SqrLength());
    if (lengths < 1e-12f)
        return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    const float cosine = std::clamp(Dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = std::acos(cosine) * kRadToDeg;
    // acos only gives 0 to 180 degrees; the cross product's side of the axis supplies the sign.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}

// A glide this slow is at rest; without a floor the decay would crawl on for ever.
constexpr float kRestingSpeed = 1e-4f;

}  // namespace

Camera* ControlCamera::GetCamera() const {
    if (_camera)
        return _camera.Get();
    // Looked up on each call and not stored, so a change of main camera is followed.
    return Camera::Main(world());
}

void ControlCamera::SetCameraZoomLimits(float minHeight, float maxHeight) {
    // Sorted here because HeightAllowed would reject every height if the limits were swapped:
    // (100, 15) is stored as 15 and 100.
    _minCameraZoom = std::min(minHeight, maxHeight);
    _maxCameraZoom = std::max(minHeight, maxHeight);
}

Vec3 ControlCamera::PlanePosition(Vec2 screenPosition) const {
    const Camera* camera = GetCamera();
    if (camera == nullptr)
        return Vec3::Zero();
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    float enter = 0.0f;
    if (!_plane.Raycast(ray, enter))
        return Vec3::Zero();
    return ray.GetPoint(enter);
}

Vec3 ControlCamera::PlanePositionDelta(const Touch& touch) const {
    if (touch.phase != TouchPhase::Moved || touch.deltaPosition.Length() < kMinPanPixelsPerFrame)
        return Vec3::Zero();
    const Camera* camera = GetCamera();
    if (camera == nullptr)
        return Vec3::Zero();
    // Both rays use the camera as it stands now, so the difference comes from the finger alone.
    const Ray before = camera->ScreenPointToRay(touch.position - touch.deltaPosition);
    const Ray now = camera->ScreenPointToRay(touch.position);
    float enterBefore = 0.0f;
    float enterNow = 0.0f;
    if (!_plane.Raycast(before, enterBefore) || !_plane.Raycast(now, enterNow))
        return Vec3::Zero();
    // The camera moves against the finger so that the ground follows it.
    return before.GetPoint(enterBefore) - now.GetPoint(enterNow);
}

void ControlCamera::LateUpdate() {
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return;
    const std::vector<Touch> touches = ReadTouches();
    // Runs before the intro check because it also updates the press record: a finger that went
    // down on a button during the flight still belongs to that button afterwards.
    const bool onInterface = GestureIsOnInterface(touches);
    // The intro flight owns the camera while it plays; nothing may glide on after it either.
    if (IntroFlightIsPlaying()) {
        StopInertia();
        return;
    }
    // Real frame time: a window that stops the game must not leave the camera gliding for ever.
    const float deltaTime = world().time().unscaledDeltaTime;
    if (touches.empty()) {
        const float notches = Input::MouseScrollDelta().y;
        if (notches != 0.0f && !IsOverBlockingInterface(Input::MousePosition()))
            ZoomWithWheel(*camera, notches);
        Glide(*camera, deltaTime);
        return;
    }
    if (onInterface)
        return;
    // Taken afresh from this object, so the gestures below follow the ground if it has moved or
    // tilted.
    _plane = orc::Plane(transform().Up(), transform().Position());
    Pan(*camera, touches[0], deltaTime);
    if (touches.size() >= 2)
        Pinch(*camera, touches[0], touches[1]);
}

std::vector<Touch> ControlCamera::ReadTouches() const {
    std::vector<Touch> touches;
    const int count = Input::TouchCount();
    for (int i = 0; i < count; ++i)
        touches.push_back(Input::GetTouch(i));
    if (!touches.empty())
        return touches;
    const bool held = Input::GetMouseButton(0);
    // The release frame still yields a touch, with phase Ended, so gliding begins on the following
    // frame.
    if (!held && !Input::GetMouseButtonUp(0))
        return touches;
    Touch mouse;
    mouse.fingerId = PointerEventData::kMousePointer;
    mouse.position = Input::MousePosition();
    mouse.deltaPosition = Input::MouseDelta();
    // Tested first, so a press and release within one frame counts as Began and can still be
    // recorded as an interface press.
    if (Input::GetMouseButtonDown(0))
        mouse.phase = TouchPhase::Began;
    else if (!held)
        mouse.phase = TouchPhase::Ended;
    else
        mouse.phase = mouse.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    touches.push_back(mouse);
    return touches;
}

bool ControlCamera::IsOverBlockingInterface(Vec2 screenPosition) const {
    for (const UiRaycastHit& hit : world().System<EventSystem>().RaycastUI(screenPosition)) {
        // Looks through all hits, so a button underneath a pass-through label still blocks.
        if (hit.object != nullptr && hit.object->Layer() != kCameraPassThroughLayer)
            return true;
    }
    return false;
}

bool ControlCamera::GestureIsOnInterface(const std::vector<Touch>& touches) {
    // Forgets lifted fingers; otherwise a later touch reusing the id would stay blocked.
    std::erase_if(_pressesOnInterface, [&touches](int fingerId) {
        return std::none_of(touches.begin(), touches.end(),
                            [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    });
    bool blocked = false;
    for (std::size_t i = 0; i < touches.size(); ++i) {
        const Touch& touch = touches[i];
        const bool gestureFinger = i < 2;  // the fingers the camera reads
        // Further fingers are checked only as they land, since one may move into the first two
        // places when an earlier finger lifts.
        if (!gestureFinger && touch.phase != TouchPhase::Began)
            continue;
        const bool over = IsOverBlockingInterface(touch.position);
        // A press that began on a button stays the button's, wherever the finger slides.
        if (over && touch.phase == TouchPhase::Began)
            _pressesOnInterface.insert(touch.fingerId);
        if (gestureFinger && (over || _pressesOnInterface.contains(touch.fingerId)))
            blocked = true;
    }
    return blocked;
}

bool ControlCamera::IntroFlightIsPlaying() const {
    return BattleHubLinks::IntroFlightIsPlaying();
}

void ControlCamera::Glide(Camera& camera, float deltaTime) {
    // Sheds a share of the speed each frame: at rate 3 and 0.02 s, 6 percent, so 1.0 becomes 0.94.
    // A frame of a third of a second or more ends the glide.
    _avgSpeed = Lerp(_avgSpeed, Vec3::Zero(), Clamp01(deltaTime * _lerpSpeed));
    if (_avgSpeed.Length() < kRestingSpeed)
        _avgSpeed = Vec3::Zero();
    camera.transform().Translate(_avgSpeed);
}

void ControlCamera::ZoomWithWheel(Camera& camera, float notches) {
    _plane = orc::Plane(transform().Up(), transform().Position());
    const Ray ray = camera.ScreenPointToRay(Input::MousePosition());
    const float step = notches * _editorScrollSpeed;
    float enter = 0.0f;
    // Never through the ground under the cursor.
    if (_plane.Raycast(ray, enter) && step >= enter)
        return;
    Transform& cameraTransform = camera.transform();
    const Vec3 was = cameraTransform.Position();
    cameraTransform.SetPosition(was + ray.direction * step);
    if (!HeightAllowed(cameraTransform.Position().y))
        cameraTransform.SetPosition(was);
}

void ControlCamera::Pan(Camera& camera, const Touch& touch, float deltaTime) {
    const Vec3 delta = PlanePositionDelta(touch);
    // A finger held still feeds in zero, so pausing before release fades the glide. At 0.02 s a
    // steady drag of 1 per frame builds 0.1, then 0.19.
    _avgSpeed = Lerp(_avgSpeed, delta, Clamp01(deltaTime * kDragSpeedFollowRate));
    if (touch.phase == TouchPhase::Moved)
        camera.transform().Translate(delta);
}

void ControlCamera::Pinch(Camera& camera, const Touch& first, const Touch& second) {
    // Pan has already run for the first finger this frame; clearing its speed keeps a pinch from
    // ending in a glide.
    _avgSpeed = Vec3::Zero();
    const Vec3 p1 = PlanePosition(first.position);
    const Vec3 p2 = PlanePosition(second.position);
    const Vec3 q1 = PlanePosition(first.position - first.deltaPosition);
    const Vec3 q2 = PlanePosition(second.position - second.deltaPosition);
    const float spreadBefore = Distance(q1, q2);
    // Fingers that were on one ground point give no ratio to zoom by.
    if (spreadBefore < 1e-6f)
        return;
    // A spread growing from 4 to 5 gives 1.25, which leaves 0.8 of the camera's distance to the
    // first finger's point.
    const float zoom = Distance(p1, p2) / spreadBefore;
    // Zero must be refused because the zoom is inverted below.
    if (!std::isfinite(zoom) || zoom == 0.0f || zoom > kMaxPinchStep)
        return;

    Transform& cameraTransform = camera.transform();
    const Vec3 was = cameraTransform.Position();
    // Along the line through the first finger's ground point: spreading the fingers comes closer.
    cameraTransform.SetPosition(p1 + (was - p1) * (1.0f / zoom));
    // The step is undone whole, not clamped, so the camera may stop short of a limit.
    if (!HeightAllowed(cameraTransform.Position().y))
        cameraTransform.SetPosition(was);

    // Measured from the present finger line back to the previous one, so the camera turns against
    // the twist and the ground follows the fingers. It applies even when the zoom was undone.
    if (_rotate && q2 != p2)
        cameraTransform.RotateAround(p1, _plane.normal, SignedAngle(p2 - p1, q2 - q1, _plane.normal));
}

}  // namespace orc::game
