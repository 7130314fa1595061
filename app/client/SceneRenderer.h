#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/client/GlHandles.h"
#include "app/client/GlShader.h"
#include "app/client/LookModels.h"
#include "app/client/SdlWindow.h"
#include "engine/render/RenderSnapshot.h"

namespace orc::app {

struct SceneStats {
    int drawCalls = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int looks = 0;
};

// Draws the 3D part of a snapshot: for every camera, every look's instances in one instanced
// draw call (plus one more for the shadow map), the particle sparks, lit by one sun. Models are
// built the first time a look is seen.
class SceneRenderer {
public:
    static constexpr int kShadowMapSize = 2048;
    // The sun's shadows reach this far from the main camera (world units); the shadow map covers
    // what the camera sees up to there, so a view zoomed in gets finer shadows.
    static constexpr float kShadowDistance = 130.0f;
    // Figures shorter than this on screen are drawn with their far model.
    static constexpr float kFarModelPixels = 48.0f;

    static std::unique_ptr<SceneRenderer> Create(GlFlavor flavor, std::string& error);
    ~SceneRenderer();

    void Render(const RenderSnapshot& snapshot, PixelSize drawable);
    const SceneStats& Stats() const { return stats_; }

    bool ShadowsEnabled() const { return shadows_; }
    void SetShadowsEnabled(bool enabled) { shadows_ = enabled; }

private:
    struct GpuModel;
    struct GpuInstance;

    SceneRenderer() = default;
    GpuModel& ModelFor(const std::string& look);
    std::unique_ptr<GpuModel> Upload(LookModel model);
    void DrawShadowMap(const RenderSnapshot& snapshot, const Mat4& lightViewProj);
    // The sun's view-projection covering the ground the main view sees within the shadow distance.
    Mat4 LightViewProjection(const RenderView& main);
    void DrawView(const RenderSnapshot& snapshot, const RenderView& view, const Mat4& lightViewProj);
    void DrawInstances(GpuModel& model, const std::vector<GpuInstance>& instances);
    // What decides between a look's near and far model: the main view's eye and how many pixels
    // one world unit at distance one covers on it.
    struct DetailScale {
        Vec3 eye;
        float pixelsAtUnitDistance = 0;  // 0: always the near model
    };
    // The instances inside the view, split between the look's near and far model.
    void Cull(const GpuModel& model, const std::vector<RenderInstance>& in, const Mat4& viewProj,
              std::uint32_t layerMask, const DetailScale& detail, std::vector<GpuInstance>& out,
              std::vector<GpuInstance>& outFar);
    void DrawLook(GpuModel& model, const std::vector<RenderInstance>& in, const Mat4& viewProj,
                  std::uint32_t layerMask, const DetailScale& detail);
    void AddBlobs(const GpuModel& model, const std::vector<GpuInstance>& drawn,
                  std::vector<GpuInstance>& blobs) const;
    std::vector<RenderInstance> Sparks(const RenderSnapshot& snapshot) const;

    GlProgram sceneProgram_;
    GlProgram shadowProgram_;
    GlFramebuffer shadowFramebuffer_;
    GlTexture shadowMap_;
    std::unordered_map<std::string, std::unique_ptr<GpuModel>> models_;
    std::unique_ptr<GpuModel> spark_;
    std::unique_ptr<GpuModel> blob_;
    std::vector<GpuInstance> scratch_;
    std::vector<GpuInstance> scratchFar_;
    std::vector<GpuInstance> blobs_;
    DetailScale detail_;
    SceneStats stats_;
    bool shadows_ = true;
    bool haveShadowMap_ = false;
    float shadowBias_ = 0.0005f;

    struct Locations {
        GLint viewProj, lightViewProj, toLight, lightColor, skyAmbient, groundAmbient, shadowMap, shadows,
            unlit, cameraPos, hazeColor, hazeRange, shadowDistance, shadowBias, shadowLightViewProj;
    } loc_{};
};

}  // namespace orc::app
