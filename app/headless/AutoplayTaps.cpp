#include "app/headless/AutoplayTaps.h"

#include <cmath>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerSources.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/ControlCamera.h"

namespace orc::app {
namespace {

// The part of the screen the heads-up bars leave free, as fractions of its width and height. A
// target outside it is brought into view before it is tapped.
constexpr float kOpenLeft = 0.1f;
constexpr float kOpenRight = 0.9f;
constexpr float kOpenBottom = 0.22f;
constexpr float kOpenTop = 0.78f;
// Within this fraction of the screen's height of the middle, the camera is as good as centred:
// moving it again would not change what is in the way.
constexpr float kCentredTolerance = 0.05f;
// Aim a little below the top of the collider: seen from above, the top is what shows first.
constexpr float kAimBelowTop = 0.1f;

bool IsSelfOrChild(const GameObject* hit, const GameObject& target) {
    for (const Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->Parent()) {
        if (&t->gameObject() == &target)
            return true;
    }
    return false;
}

std::optional<Vec3> AimPoint(const GameObject& target) {
    const Collider* collider = target.GetComponentInChildren<Collider>();
    if (collider == nullptr)
        return std::nullopt;
    const Aabb bounds = collider->WorldBounds();
    if (!bounds.IsFinite())
        return std::nullopt;
    const float height = bounds.max.y - bounds.min.y;
    return Vec3{(bounds.min.x + bounds.max.x) / 2, bounds.max.y - height * kAimBelowTop,
                (bounds.min.z + bounds.max.z) / 2};
}

bool InOpenArea(Vec3 screenPoint) {
    const float w = static_cast<float>(orc::Screen::Width());
    const float h = static_cast<float>(orc::Screen::Height());
    return screenPoint.z > 0 && screenPoint.x >= w * kOpenLeft && screenPoint.x <= w * kOpenRight &&
           screenPoint.y >= h * kOpenBottom && screenPoint.y <= h * kOpenTop;
}

bool NearMiddle(Vec3 screenPoint) {
    const float w = static_cast<float>(orc::Screen::Width());
    const float h = static_cast<float>(orc::Screen::Height());
    const float tolerance = h * kCentredTolerance;
    return std::fabs(screenPoint.x - w / 2) <= tolerance && std::fabs(screenPoint.y - h / 2) <= tolerance;
}

TapOutcome MoveOver(World& world, Vec3 aim, Vec3 screenPoint) {
    if (NearMiddle(screenPoint) || !AutoplayTaps::CenterCameraOn(world, aim))
        return TapOutcome::Blocked;
    return TapOutcome::Moved;
}

}  // namespace

TapOutcome AutoplayTaps::TapObject(World& world, GameObject& target) {
    const Camera* camera = Camera::Main(world);
    const std::optional<Vec3> aim = AimPoint(target);
    if (camera == nullptr || !aim || !target.ActiveInHierarchy() || target.IsDestroyRequested())
        return TapOutcome::Blocked;
    const Vec3 screenPoint = camera->WorldToScreenPoint(*aim);
    if (!InOpenArea(screenPoint))
        return MoveOver(world, *aim, screenPoint);
    EventSystem& events = world.System<EventSystem>();
    const Vec2 point{screenPoint.x, screenPoint.y};
    if (!events.RaycastUI(point).empty())
        return MoveOver(world, *aim, screenPoint);
    const std::optional<WorldPick> pick =
        PickWithMainCamera(world, point, events.WorldLayerMask(), events.WorldMaxDistance());
    if (!pick || !IsSelfOrChild(pick->object.Get(), target))
        return MoveOver(world, *aim, screenPoint);
    events.Tap(point);
    return TapOutcome::Tapped;
}

TapOutcome AutoplayTaps::TapButton(World& world, Button& button) {
    if (!button.IsActiveAndEnabled())
        return TapOutcome::Blocked;
    const std::optional<UiRect> rect = RectTransform::Of(button.gameObject()).ScreenRect();
    if (!rect || rect->IsEmpty())
        return TapOutcome::Blocked;
    EventSystem& events = world.System<EventSystem>();
    const Vec2 point = rect->Center();
    const std::vector<UiRaycastHit> hits = events.RaycastUI(point);
    if (hits.empty() || !IsSelfOrChild(hits.front().object, button.gameObject()))
        return TapOutcome::Blocked;
    events.Tap(point);
    return TapOutcome::Tapped;
}

bool AutoplayTaps::CenterCameraOn(World& world, Vec3 point) {
    Camera* camera = Camera::Main(world);
    if (camera == nullptr)
        return false;
    const Vec3 forward = camera->Forward();
    // A camera that does not look down has no ground point in the middle of the screen.
    if (forward.y > -0.05f)
        return false;
    const Vec3 position = camera->Position();
    const float along = (position.y - point.y) / -forward.y;
    camera->transform().SetPosition(point - forward * along);
    // A glide left over from the last drag would carry the camera away again.
    for (game::ControlCamera* control : world.FindAll<game::ControlCamera>()) {
        if (control->GetCamera() == camera)
            control->StopInertia();
    }
    return true;
}

bool AutoplayTaps::TapIfReady(World& world, Button* button) {
    return button != nullptr && button->IsInteractable() && TapButton(world, *button) == TapOutcome::Tapped;
}

}  // namespace orc::app
