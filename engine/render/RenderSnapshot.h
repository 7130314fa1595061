#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiDrawList.h"

namespace orc {

// One object to draw with its look's model.
struct RenderInstance {
    ObjectId object;
    Mat4 model;                   // model to world, with the renderable's size and motion applied
    Color tint = Color::White();  // multiplies every colour of the model
    Color team = Color::White();  // the team-coloured parts
    std::uint32_t layerBit = 1;   // the object's layer, for the cameras' culling masks
    float seed = 0;               // 0..1, fixed per object: lets look-alikes sway out of step
    // Effects (looks "effect.*") with a particle effect: how far through its life it is, 0..1.
    // Everything else: 0.
    float progress = 0;
};

// Every instance of one look, in scene order.
struct LookBatch {
    std::string look;
    std::vector<RenderInstance> instances;
};

// One camera's view, in the order the cameras draw.
struct RenderView {
    ObjectId camera;
    Mat4 view;        // world to eye (OpenGL convention, looking down -Z)
    Mat4 projection;  // eye to clip
    Vec3 position;
    Vec3 forward;
    ViewportRect pixelRect;  // screen pixels, origin lower left
    CameraClear clear = CameraClear::SolidColor;
    Color background;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
};

// A playing particle effect, drawn as sparks thrown out from its position.
struct ParticleBurst {
    ObjectId object;
    Vec3 position;
    float age = 0;       // seconds since the effect was played
    float duration = 1;  // seconds of emission
    float lifetime = 0;  // seconds each spark lives after emission
    bool emitting = false;
    bool looping = false;  // emits for ever in cycles of `duration`
    Color color;
    float radius = 1;  // how far the sparks fly, world units
    std::uint32_t seed = 0;
    std::uint32_t layerBit = 1;
};

// Everything the client draws in one frame, as plain values: no pointers into the world, so the
// renderer can run after the world has moved on.
struct RenderSnapshot {
    double time = 0;  // game clock
    std::vector<RenderView> views;
    int mainView = -1;               // index of the main camera's view; -1 without one
    std::vector<LookBatch> batches;  // ordered by look name
    std::vector<ParticleBurst> bursts;
    // World-space canvases (health bars, timer rings, floating texts), farthest first, so nearer
    // ones are drawn over them. Empty while the main camera is above the hiding height.
    std::vector<UiDrawList> worldUi;
    bool worldUiHiddenByHeight = false;
    // Screen-space canvases, bottom to top.
    std::vector<UiDrawList> screenUi;

    const LookBatch* Find(std::string_view look) const;
    std::size_t InstanceCount() const;
};

struct RenderSnapshotOptions {
    // World-space interface is hidden while the main camera is higher than this (world units).
    float hideWorldUiAboveCameraHeight = std::numeric_limits<float>::infinity();
    // Objects that have solid colliders but no renderable (on themselves, above or below them)
    // are drawn as grey boxes of their colliders' shapes; triggers are zones and stay unseen.
    bool standInBoxes = true;
};

// The grey of the boxes that stand in for objects without a look.
inline constexpr Color kStandInColor{0.72f, 0.70f, 0.74f, 1.0f};
// Sparks of an effect without a renderable to colour them.
inline constexpr Color kDefaultSparkColor{1.0f, 0.82f, 0.35f, 1.0f};

}  // namespace orc
