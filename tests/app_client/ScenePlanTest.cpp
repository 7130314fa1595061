#include <gtest/gtest.h>

#include <map>

#include "app/client/LookModels.h"
#include "app/client/ScenePlan.h"
#include "engine/camera/Camera.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/render/Renderable.h"

namespace orc::app {
namespace {

// The scene's passes planned without a window, one frame after another into the same plan, as the
// renderer keeps it.
class ScenePlanTest : public ::testing::Test {
protected:
    ScenePlanTest() {
        GameObject& eye = world.CreateObject("Main Camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.AddComponent<Camera>();
        eye.transform().SetPosition({0, 12, -16});
        eye.transform().LookAt({0, 0, 0});
        spark = LookShape::Of(BuildSparkModel(), {.castsShadow = false, .translucent = true, .unlit = true},
                              false);
    }

    GameObject& Place(const std::string& look, Vec3 at) {
        GameObject& object = world.CreateObject(look);
        object.transform().SetPosition(at);
        object.AddComponent<Renderable>(look);
        return object;
    }

    void Plan() {
        frames.Frames(1);
        builder.Build(world, snapshot);
        PlanFrame(
            snapshot, true, {}, spark,
            [this](const std::string& look) -> const LookShape& {
                auto it = shapes.find(look);
                if (it == shapes.end()) {
                    const LookModel model = BuildLookModel(look);
                    it = shapes.emplace(look, LookShape::Of(model.mesh, model.traits, !model.farMesh.Empty()))
                             .first;
                }
                return it->second;
            },
            plan);
    }

    // Instances a pass's list sends for `look` (near and far models), or -1 when the look has no entry.
    static int Sent(const std::vector<LookDraw>& draws, const std::string& look) {
        for (const LookDraw& draw : draws) {
            if (*draw.look == look)
                return static_cast<int>(draw.near.size() + draw.far.size());
        }
        return -1;
    }

    World world;
    FrameDriver frames{world};
    RenderSnapshotBuilder builder;
    RenderSnapshot snapshot;
    std::map<std::string, LookShape> shapes;
    LookShape spark;
    FramePlan plan;
};

TEST_F(ScenePlanTest, EachPassGetsWhatItDrawsAndNothingOfTheFrameBefore) {
    Place("unit.archer", {0, 0, 0});
    Place("unit.archer", {1, 0, 0});
    GameObject& far = Place("unit.archer", {900, 0, 0});  // nowhere near the view
    GameObject& farm = Place("building.farm", {-4, 0, 2});
    GameObject& sparks = world.CreateObject("Sparks");
    auto* effect = sparks.AddComponent<ParticleEffect>();
    effect->SetLooping(true);
    effect->Play();
    Plan();
    ASSERT_EQ(plan.views.size(), 1u);
    const ViewPlan& view = plan.views[0];
    EXPECT_TRUE(view.drawn);
    EXPECT_EQ(Sent(view.solid, "unit.archer"), 2);
    EXPECT_EQ(Sent(view.solid, "building.farm"), 1);
    EXPECT_EQ(view.blobs.size(), 2u);  // figures cast round shadows instead of map shadows
    EXPECT_EQ(Sent(plan.shadowCasters, "building.farm"), 1);
    EXPECT_EQ(Sent(plan.shadowCasters, "unit.archer"), -1);
    EXPECT_GE(plan.instancesCulled, 1);
    EXPECT_GT(view.sparks.near.size(), 0u);

    // The next frame: the farm is gone, the sparks stopped, the far archer walked into view.
    // Nothing of the farm or the sparks stays behind in the kept plan.
    world.Destroy(farm);
    effect->Stop();
    far.transform().SetPosition({-1, 0, 0});
    Plan();
    EXPECT_EQ(Sent(plan.views[0].solid, "unit.archer"), 3);
    EXPECT_EQ(Sent(plan.views[0].solid, "building.farm"), -1);
    EXPECT_EQ(plan.views[0].solid.size(), 1u);
    EXPECT_EQ(plan.views[0].blobs.size(), 3u);
    EXPECT_TRUE(plan.views[0].sparks.near.empty());
    EXPECT_TRUE(plan.shadowCasters.empty());
    EXPECT_EQ(plan.instancesCulled, 0);
}

}  // namespace
}  // namespace orc::app
