/*
 * Finds the cameras of a world and maps points between world, viewport and screen space. Cameras
 * enter and leave the world's registry as they are enabled and disabled, and lookups filter that
 * list. The point mappings work in the transform's own space with +Z ahead and do not go through
 * the matrices, so a change to the projection has to be made in both places. Screen mappings are
 * built from the viewport ones plus the camera's pixel rectangle, and setters keep the stored lens
 * and viewport values in ranges the divisions can use.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace orc {
namespace {

// Destruction is carried out at the end of the frame, so a camera already asked to go can still be
// registered; it must not be picked meanwhile.
bool Usable(const Camera& camera) {
    return !camera.IsDestroyRequested() && !camera.gameObject().IsDestroyRequested();
}

// Keeps a division by a depth of zero (a point in the camera's own plane) finite.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    return std::fabs(z) < kTiny ? (z < 0.0f ? -kTiny : kTiny) : z;
}

}  // namespace

Camera* Camera::Main() {
    World* world = World::Current();
    return world != nullptr ? Main(*world) : nullptr;
}

Camera* Camera::Main(World& world) {
    const CameraRegistry* registry = world.FindSystem<CameraRegistry>();
    if (registry == nullptr)
        return nullptr;
    for (Camera* camera : registry->Cameras()) {
        if (Usable(*camera) && camera->gameObject().CompareTag(kMainCameraTag))
            return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(World& world) {
    std::vector<Camera*> out;
    if (const CameraRegistry* registry = world.FindSystem<CameraRegistry>()) {
        for (Camera* camera : registry->Cameras()) {
            if (Usable(*camera))
                out.push_back(camera);
        }
    }
    // The stable sort keeps enabling order for ties: depths 1, 0, 0 come out as the second, third
    // and first camera.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

void Camera::OnEnable() {
    world().System<CameraRegistry>().Add(*this);
}

// The registry holds bare pointers, so this removal is what keeps a disabled camera from being
// found.
void Camera::OnDisable() {
    if (CameraRegistry* registry = world().FindSystem<CameraRegistry>())
        registry->Remove(*this);
}

void Camera::SetFieldOfView(float degrees) {
    if (!std::isfinite(degrees))
        return;
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

// Near is settled first because far is measured against it: planes 5 and 2 become 5 and 5.001. A
// value that is not finite leaves both planes as they were.
void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane))
        return;
    near_ = std::max(nearPlane, 1e-4f);
    far_ = std::max(farPlane, near_ + 1e-3f);
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (halfHeight > 0.0f && std::isfinite(halfHeight))
        orthographicSize_ = halfHeight;
}

// Clips the edges rather than the size, so the part outside the screen is cut off: x -0.25 with
// width 0.5 gives edges 0 and 0.25, hence width 0.25.
void Camera::SetViewport(ViewportRect rect) {
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    // The negated comparisons also refuse a NaN edge.
    if (!(x1 > x0) || !(y1 > y0)) {
        Log::Warning("A camera viewport must cover part of the screen; '" + gameObject().Name() +
                     "' keeps its viewport");
        return;
    }
    viewport_ = {x0, y0, x1 - x0, y1 - y0};
}

ViewportRect Camera::PixelRect() const {
    const auto w = static_cast<float>(Screen::Width());
    const auto h = static_cast<float>(Screen::Height());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
    if (fixedAspect_ > 0.0f)
        return fixedAspect_;
    // Neither side is zero, since the screen is at least one pixel each way and an empty viewport
    // is refused. A full viewport on 1080 x 1920 gives 0.5625.
    const ViewportRect pixels = PixelRect();
    return pixels.width / pixels.height;
}

void Camera::SetAspect(float aspect) {
    if (aspect > 0.0f && std::isfinite(aspect))
        fixedAspect_ = aspect;
}

Vec3 Camera::Position() const {
    return transform().Position();
}
Vec3 Camera::Forward() const {
    return transform().Forward();
}
Vec3 Camera::Up() const {
    return transform().Up();
}
Vec3 Camera::Right() const {
    return transform().Right();
}

Mat4 Camera::WorldToCameraMatrix() const {
    return Mat4::View(transform().Position(), transform().Rotation());
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic_) {
        const float halfHeight = orthographicSize_;
        const float halfWidth = halfHeight * Aspect();
        return Mat4::Orthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
    }
    return Mat4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

// For perspective these grow linearly with depth, so callers multiply by it; for orthographic they
// are already the final half sizes and the scale is 1.
Vec2 Camera::HalfExtentsPerDepth() const {
    const float halfHeight = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * kDegToRad * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

// Rotates the offset from the camera into its own axes, then divides by the view's full size at
// that depth. With a 90 degree view and aspect 1, local (5, 0, 10) gives x = 0.5 + 5 / 20 = 0.75.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = transform();
    const Vec3 local = t.Rotation().Inverse() * (world - t.Position());
    const Vec2 half = HalfExtentsPerDepth();
    const float scale = orthographic_ ? 1.0f : SafeDepth(local.z);
    return {0.5f + local.x / (2.0f * half.x * scale), 0.5f + local.y / (2.0f * half.y * scale), local.z};
}

// Reverses the mapping above: x 0.75 at depth 10 gives 0.5 * 1 * 10 = 5. In perspective a depth of
// 0 yields the camera's position whatever x and y are, so callers must pass a real depth.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = transform();
    const Vec2 half = HalfExtentsPerDepth();
    const float scale = orthographic_ ? 1.0f : viewport.z;
    const Vec3 local{(viewport.x * 2.0f - 1.0f) * half.x * scale, (viewport.y * 2.0f - 1.0f) * half.y * scale,
                     viewport.z};
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const ViewportRect p = PixelRect();
    return {(screen.x - p.x) / p.width, (screen.y - p.y) / p.height, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const ViewportRect p = PixelRect();
    return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_)
        return Ray(onNear, Forward());
    // The near plane is kept in front of the eye, so this difference has a length to point along.
    return Ray(onNear, onNear - transform().Position());
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // The depth of 0 is only carried through; the ray's start takes its depth from the near plane.
    const Vec3 v = ScreenToViewportPoint({screen.x, screen.y, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace orc
