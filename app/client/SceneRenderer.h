#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/client/GlHandles.h"
#include "app/client/GlShader.h"
#include "app/client/LookModels.h"
#include "app/client/ScenePlan.h"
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
// built the first time a look is seen. What each pass draws is planned without the graphics
// library (PlanFrame); this class sends the plan to the GPU.
class SceneRenderer {
public:
    static std::unique_ptr<SceneRenderer> Create(GlFlavor flavor, std::string& error);
    ~SceneRenderer();

    void Render(const RenderSnapshot& snapshot, PixelSize drawable);
    const SceneStats& Stats() const { return stats_; }

    bool ShadowsEnabled() const { return shadows_; }
    void SetShadowsEnabled(bool enabled) { shadows_ = enabled; }

private:
    struct GpuModel;

    SceneRenderer() = default;
    GpuModel& ModelFor(const std::string& look);
    std::unique_ptr<GpuModel> Upload(LookModel model);
    void DrawShadowMap();
    void DrawView(const RenderView& view, const ViewPlan& plan);
    void DrawLook(GpuModel& model, const LookDraw& draw);
    void DrawInstances(GpuModel& model, const std::vector<GpuInstance>& instances);

    GlProgram sceneProgram_;
    GlProgram shadowProgram_;
    GlFramebuffer shadowFramebuffer_;
    GlTexture shadowMap_;
    std::unordered_map<std::string, std::unique_ptr<GpuModel>> models_;
    std::unique_ptr<GpuModel> spark_;
    std::unique_ptr<GpuModel> blob_;
    FramePlan plan_;  // kept between frames so that its arrays keep their storage
    DetailScale detail_;
    SceneStats stats_;
    bool shadows_ = true;
    bool haveShadowMap_ = false;

    struct Locations {
        GLint viewProj, lightViewProj, toLight, lightColor, skyAmbient, groundAmbient, shadowMap, shadows,
            unlit, cameraPos, hazeColor, hazeRange, shadowDistance, shadowBias, shadowLightViewProj;
    } loc_{};
};

}  // namespace orc::app
