#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace orc {

class World;

// Part of the screen a camera draws into, as fractions of the screen (0..1), from the
// bottom-left corner.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

// What a camera does to its part of the screen before drawing.
enum class CameraClear { SolidColor, DepthOnly, Nothing };

// A view of the world from its object's transform, looking along the transform's forward (+Z)
// with its up. Perspective by default; orthographic on request.
//
// Coordinates, as the mapping functions take and give them:
//   screen   pixels from the screen's bottom-left corner, y up (see Screen); z = depth
//   viewport 0..1 across the camera's own ViewportRect, (0,0) bottom-left; z = depth
//   depth    world units along the camera's forward from its position (negative behind it)
// The aspect ratio follows the camera's pixel size on the Screen unless set explicitly.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera (in enabling order) on an active object tagged "MainCamera" in
    // the current World; absent when there is none.
    static Camera* Main();
    static Camera* Main(World& world);
    // Every enabled camera on an active object, lowest Depth() first (drawing order); equal
    // depths keep enabling order.
    static std::vector<Camera*> AllCameras(World& world);

    // Vertical field of view in degrees, kept within 0.01..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Clip planes in world units; near is kept positive and far beyond near.
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units, for orthographic cameras; kept positive.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);

    // Cameras draw in rising depth: the interface camera sits above the main one.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Layers this camera draws, one bit per layer.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    CameraClear ClearMode() const { return clear_; }
    void SetClearMode(CameraClear clear) { clear_ = clear; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    ViewportRect Viewport() const { return viewport_; }
    void SetViewport(ViewportRect rect);  // clipped to the screen
    // The viewport in screen pixels.
    ViewportRect PixelRect() const;
    float Aspect() const;
    // A fixed width / height ratio instead of the screen's (values that are not positive are
    // ignored); ResetAspect() follows the screen again.
    void SetAspect(float aspect);
    void ResetAspect() { fixedAspect_ = 0.0f; }

    Vec3 Position() const;
    Vec3 Forward() const;
    Vec3 Up() const;
    Vec3 Right() const;

    // For the renderer: world to eye space (OpenGL convention, looking down -Z) and the
    // projection to clip space.
    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // The ray from the near plane through the point, away from the camera: for perspective it
    // runs from the eye's direction through the point, for orthographic along Forward().
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2{screen.x, screen.y}); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half extents of the view at depth 1 (perspective) or at any depth (orthographic).
    Vec2 HalfExtentsPerDepth() const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClear clear_ = CameraClear::SolidColor;
    Color background_ = Color::Rgb(49, 77, 121);
    ViewportRect viewport_;
    float fixedAspect_ = 0.0f;  // 0: follow the screen
};

}  // namespace orc
