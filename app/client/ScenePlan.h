#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/client/LookModels.h"
#include "engine/render/RenderSnapshot.h"

namespace orc::app {

// The processor's share of drawing the 3D scene, kept apart from the graphics calls so that it can
// be measured and tested without a window: which instances each pass draws (the shadow map, then
// every view), culled against the pass's frustum and written the way the scene shader reads them.

inline constexpr int kShadowMapSize = 2048;
// The sun's shadows reach this far from the main camera (world units); the shadow map covers what
// the camera sees up to there, so a view zoomed in gets finer shadows.
inline constexpr float kShadowDistance = 130.0f;
// Figures shorter than this on screen are drawn with their far model.
inline constexpr float kFarModelPixels = 48.0f;
// Where the sun is: high on the left of the usual view (the camera looks along +x+z), a little
// behind it, so shadows fall to the right and faces toward the camera stay lit.
inline const Vec3 kToLight = Vec3{-0.78f, 1.2f, 0.35f}.Normalized();

// One instance as the scene shader reads it.
struct GpuInstance {
    float model[16];
    float tint[4];
    float team[4];  // rgb, and the instance's seed in a
};

// What culling needs of a look's model: its traits and a sphere around its vertices.
struct LookShape {
    LookTraits traits;
    Vec3 boundsCenter;
    float boundsRadius = 1;
    bool hasFar = false;  // the look has a cheaper model for when it shows small

    static LookShape Of(const MeshData& mesh, const LookTraits& traits, bool hasFar);
};

// What decides between a look's near and far model: the main view's eye and how many pixels one
// world unit at distance one covers on it.
struct DetailScale {
    Vec3 eye;
    float pixelsAtUnitDistance = 0;  // 0: always the near model
};

// One look's instances in one pass, split between its near and far model.
struct LookDraw {
    const std::string* look = nullptr;  // the snapshot's batch; null for the sparks
    bool unlit = false;
    std::vector<GpuInstance> near;
    std::vector<GpuInstance> far;
};

struct ViewPlan {
    bool drawn = false;              // false for a view without pixels
    std::vector<LookDraw> solid;     // by look name
    std::vector<GpuInstance> blobs;  // the figures' round shadows, blended over the solid scene
    std::vector<LookDraw> translucent;
    LookDraw sparks;
};

// Everything one frame sends to the scene's passes. Kept by the renderer from frame to frame, so
// its arrays keep their storage.
struct FramePlan {
    Mat4 lightViewProj;
    float shadowBias = 0.0005f;  // the depth bias in map units that goes with lightViewProj
    bool shadows = false;
    std::vector<LookDraw> shadowCasters;
    std::vector<ViewPlan> views;  // one per snapshot view
    int instancesCulled = 0;
    // The bursts' sparks before culling, made once for all views: kept here only so that their
    // storage outlives the frame (a battle throws thousands of sparks each frame).
    std::vector<RenderInstance> sparks;
};

// A look's shape by its name; the renderer builds (and uploads) the model on first sight.
using LookShapeSource = std::function<const LookShape&(const std::string& look)>;

// Fills `plan` for `snapshot`. `shadows`: whether the shadow map is drawn this frame.
void PlanFrame(const RenderSnapshot& snapshot, bool shadows, const DetailScale& detail,
               const LookShape& spark, const LookShapeSource& shapeOf, FramePlan& plan);

// The sun's view-projection covering the ground the main view sees within the shadow distance,
// and the depth bias that goes with it.
Mat4 SunViewProjection(const RenderView& main, float& shadowBias);

// The instances inside the frustum of `viewProj`, split between the near and far model; returns how
// many were culled.
int CullInstances(const LookShape& shape, const std::vector<RenderInstance>& in, const Mat4& viewProj,
                  std::uint32_t layerMask, const DetailScale& detail, std::vector<GpuInstance>& out,
                  std::vector<GpuInstance>& outFar);

// The sparks of every particle burst, as instances of the spark model.
void AddSparks(const RenderSnapshot& snapshot, std::vector<RenderInstance>& sparks);

}  // namespace orc::app
