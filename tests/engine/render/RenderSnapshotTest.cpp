#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace orc {
namespace {

// The image of the zero point is the matrix's translation, so this gives an instance's world
// position whatever its rotation or scale.
Vec3 Origin(const Mat4& m) {
    return m.MultiplyPoint({0, 0, 0});
}

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

class RenderSnapshotTest : public ::testing::Test {
protected:
    // The parent is attached before the position is set, and the position is a world one: under a
    // parent at x = 10 with scale 2, an object made at x = 11 ends up at 11, not at 10 + 2 × 11 =
    // 32.
    GameObject& Make(const std::string& name, const std::string& look, Vec3 at, Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.transform().SetPosition(at);
        object.AddComponent<Renderable>(look);
        return object;
    }

    World world;
    // Must stay below world: members are constructed in declaration order, and this one is given
    // the World.
    FrameDriver frames{world};
    RenderSnapshotBuilder builder;
};

TEST(LookNames, AreNormalisedSoGameEnumerationNamesCanBeUsed) {
    const std::pair<const char*, const char*> cases[] = {
        {"unit.archer", "unit.archer"},
        {"unit.Archer", "unit.archer"},
        {"mob.OrcHeavyInfantryBoss", "mob.orc_heavy_infantry_boss"},
        {"building.InfantryBarracks", "building.infantry_barracks"},
        {"  building.mage tower ", "building.mage_tower"},
        {"effect.burst", "effect.burst"},
        {"Terrain.Level", "terrain.level"},
        {"drop.gold-coin", "drop.gold_coin"},
    };
    for (const auto& [raw, normal] : cases)
        EXPECT_EQ(NormalizeLook(raw), normal) << raw;
    // The family is the part before the dot; a name without a dot is its own family.
    EXPECT_EQ(LookFamily("unit.archer"), "unit");
    EXPECT_EQ(LookFamily("chest"), "chest");
}

TEST_F(RenderSnapshotTest, GroupsVisibleObjectsByLookWithTheirWorldPose) {
    GameObject& army = world.CreateObject("Army");
    army.transform().SetPosition({10, 0, 0});
    army.transform().SetLocalScale({2, 2, 2});
    Make("Archer 1", "unit.archer", {11, 0, 0}, &army.transform());
    // The capital A must not open a second batch, since both spellings normalise to one look.
    Make("Archer 2", "unit.Archer", {12, 0, 0}, &army.transform());
    Make("Orc", "mob.orc", {-5, 0, 3});
    // Three objects that must stay out of the batches, each for its own reason: renderable hidden,
    // object inactive, parent inactive. Of the seven objects made with a Renderable, four remain.
    Make("Hidden", "unit.archer", {0, 0, 0}).GetComponent<Renderable>()->SetVisible(false);
    Make("Asleep", "unit.archer", {0, 0, 0}).SetActive(false);
    GameObject& inactiveParent = world.CreateObject("Pool");
    Make("Pooled", "mob.orc", {0, 0, 0}, &inactiveParent.transform());
    inactiveParent.SetActive(false);
    GameObject& giant = Make("Giant", "mob.orc", {0, 0, 9});
    giant.GetComponent<Renderable>()->SetSize({1, 3, 1});
    frames.Frames(1);

    const RenderSnapshot snapshot = builder.Build(world);
    // A fatal check, because the indexing below would run past the end if a batch were missing.
    ASSERT_EQ(snapshot.batches.size(), 2u);
    EXPECT_EQ(snapshot.batches[0].look, "mob.orc");  // ordered by look
    EXPECT_EQ(snapshot.batches[1].look, "unit.archer");
    const LookBatch& archers = *snapshot.Find("unit.archer");
    ASSERT_EQ(archers.instances.size(), 2u);
    ExpectNear(Origin(archers.instances[0].model), {11, 0, 0});
    ExpectNear(Origin(archers.instances[1].model), {12, 0, 0});
    // The parent's scale reaches the model.
    ExpectNear(archers.instances[0].model.MultiplyVector({0, 1, 0}), {0, 2, 0});
    const LookBatch& orcs = *snapshot.Find("mob.orc");
    // Orc was made before Giant and the instances keep that order, so index 1 is the giant.
    ASSERT_EQ(orcs.instances.size(), 2u);
    ExpectNear(orcs.instances[1].model.MultiplyVector({0, 1, 0}), {0, 3, 0});  // the renderable's size
    EXPECT_EQ(snapshot.InstanceCount(), 4u);
}

// The first two set no team colour, so theirs follows from the look's family: unit leans blue, mob
// leans red. Comparing channels leaves the exact shades free to change, while a colour set by hand
// has to come through unchanged.
TEST_F(RenderSnapshotTest, TeamColoursDefaultByFamilyAndCanBeSet) {
    Make("Archer", "unit.archer", {});
    Make("Orc", "mob.orc_spearman", {});
    Make("Ally", "mob.orc", {}).GetComponent<Renderable>()->SetTeamColor(Color::Rgb(0, 200, 0));
    const RenderSnapshot snapshot = builder.Build(world);
    const Color archer = snapshot.Find("unit.archer")->instances[0].team;
    const Color orc = snapshot.Find("mob.orc_spearman")->instances[0].team;
    EXPECT_GT(archer.b, archer.r);
    EXPECT_GT(orc.r, orc.b);
    EXPECT_EQ(snapshot.Find("mob.orc")->instances[0].team, Color::Rgb(0, 200, 0));
}

TEST_F(RenderSnapshotTest, ObjectsWithOnlyCollidersGetStandInBoxes) {
    GameObject& crate = world.CreateObject("Crate");
    // A box 2 high centred at y = 1 spans y from 0 to 2, which the corner checks below rely on.
    crate.transform().SetPosition({4, 1, 0});
    crate.AddComponent<BoxCollider>(Vec3{2, 2, 2});
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    // A collider whose model sits on a child, one below a model, one under a hidden model:
    // none of them needs a stand-in.
    GameObject& soldier = world.CreateObject("Soldier");
    soldier.AddComponent<BoxCollider>();
    Make("Model", "unit.knight", {}, &soldier.transform());
    GameObject& house = Make("House", "building.farm", {});
    world.CreateObject("Door", &house.transform()).AddComponent<BoxCollider>();
    GameObject& ghost = Make("Ghost", "unit.mage", {});
    ghost.AddComponent<BoxCollider>();
    ghost.GetComponent<Renderable>()->SetVisible(false);
    // A trigger gets no box either, although it has no model at all.
    world.CreateObject("Aggro zone").AddComponent<SphereCollider>(8.0f)->SetIsTrigger(true);
    frames.Frames(1);

    const RenderSnapshot snapshot = builder.Build(world);
    const LookBatch* boxes = snapshot.Find("box");
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->instances.size(), 2u);
    // The box model stands on its origin (0..1 high); the stand-in is centred on the collider.
    ExpectNear(boxes->instances[0].model.MultiplyPoint({0, 0, 0}), {4, 0, 0});
    // The model's upper corner: x is 4 + 0.5 × 2 = 5, y is 0 + 1 × 2 = 2, z is 0.5 × 2 = 1.
    ExpectNear(boxes->instances[0].model.MultiplyPoint({0.5f, 1, 0.5f}), {5, 2, 1});
    // Radius 0.5 gives a box 1 high, so the model's middle, at height 0.5, lands on the ball's
    // centre at y = 3.
    ExpectNear(boxes->instances[1].model.MultiplyPoint({0, 0.5f, 0}), {0, 3, 0});
    EXPECT_EQ(boxes->instances[0].tint, kStandInColor);

    RenderSnapshotBuilder plain(RenderSnapshotOptions{.standInBoxes = false});
    EXPECT_EQ(plain.Build(world).Find("box"), nullptr);
}

TEST_F(RenderSnapshotTest, CamerasBecomeViewsInDrawingOrder) {
    GameObject& top = world.CreateObject("Overlay Camera");
    auto* overlay = top.AddComponent<Camera>();
    // The overlay is created first but has the greater depth, so it has to come second: views are
    // ordered by depth, not by creation.
    overlay->SetDepth(5);
    overlay->SetClearMode(CameraClear::DepthOnly);
    GameObject& mainObject = world.CreateObject("Main Camera");
    mainObject.SetTag(Camera::kMainCameraTag);
    mainObject.transform().SetPosition({0, 40, -40});
    // From 40 up and 40 back, a pitch of 45 degrees points straight at the world origin. That is
    // why the origin must come out with x near 0 in eye space.
    mainObject.transform().SetEulerAngles({45, 0, 0});
    auto* main = mainObject.AddComponent<Camera>();
    main->SetCullingMask(1u << 3);

    const RenderSnapshot snapshot = builder.Build(world);
    ASSERT_EQ(snapshot.views.size(), 2u);
    EXPECT_EQ(snapshot.views[0].camera, mainObject.Id());
    // An index into views after sorting: the tagged camera was made second, yet it is view 0.
    EXPECT_EQ(snapshot.mainView, 0);
    EXPECT_EQ(snapshot.views[0].cullingMask, 1u << 3);
    EXPECT_EQ(snapshot.views[1].clear, CameraClear::DepthOnly);
    // The view matrix puts what the camera looks at in front of it (down -Z in eye space).
    const Vec3 eye = snapshot.views[0].view.MultiplyPoint({0, 0, 0});
    EXPECT_LT(eye.z, 0);
    EXPECT_NEAR(eye.x, 0, 1e-3f);
}

TEST_F(RenderSnapshotTest, WorldSpaceInterfaceIsSortedFarFirstAndHiddenWhenTheCameraIsHigh) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>();
    auto bar = [&](const std::string& name, Vec3 at) {
        GameObject& canvas = CreateWorldCanvas(world, name, {100, 20}, 0.02f);
        canvas.transform().SetPosition(at);
        CreateImage(canvas, "Fill").Rect().Stretch();
    };
    // The near bar is made first, so creation order alone would give the wrong answer. With the
    // camera at z = -10 the bars are 15 and 60 away along z.
    bar("Near bar", {0, 0, 5});
    bar("Far bar", {0, 0, 50});
    CreateImage(CreateCanvas(world, "HUD"), "Top bar").Rect().Stretch();

    // The limit is a camera height: 30 is below 45 and keeps the bars, 45.5 is just above it and
    // drops them.
    RenderSnapshotBuilder hiding(RenderSnapshotOptions{.hideWorldUiAboveCameraHeight = 45});
    cameraObject.transform().SetPosition({0, 30, -10});
    RenderSnapshot low = hiding.Build(world);
    ASSERT_EQ(low.worldUi.size(), 2u);
    EXPECT_EQ(low.worldUi[0].name, "Far bar");
    EXPECT_EQ(low.worldUi[1].name, "Near bar");
    ASSERT_EQ(low.screenUi.size(), 1u);
    EXPECT_EQ(low.screenUi[0].name, "HUD");
    EXPECT_FALSE(low.worldUiHiddenByHeight);

    cameraObject.transform().SetPosition({0, 45.5f, -10});
    RenderSnapshot high = hiding.Build(world);
    EXPECT_TRUE(high.worldUi.empty());
    EXPECT_TRUE(high.worldUiHiddenByHeight);
    EXPECT_EQ(high.screenUi.size(), 1u);  // the screen's interface stays
}

TEST_F(RenderSnapshotTest, PlayingParticleEffectsBecomeBurstsAndEffectLooksFollowThem) {
    GameObject& blast = Make("Blast", "effect.magic", {3, 0, 3});
    blast.GetComponent<Renderable>()->SetTint(Color::Rgb(120, 80, 255));
    auto* effect = blast.AddComponent<ParticleEffect>();
    // One second of emission plus one second of particle life makes a run of two seconds, and the
    // times below are picked to fall inside each phase.
    effect->SetDuration(1.0f);
    effect->SetParticleLifetime(1.0f);
    frames.Frames(1);
    EXPECT_TRUE(builder.Build(world).bursts.empty());
    EXPECT_EQ(builder.Build(world).Find("effect.magic"), nullptr);  // nothing while idle

    effect->Play();
    frames.Seconds(0.5);
    RenderSnapshot playing = builder.Build(world);
    ASSERT_EQ(playing.bursts.size(), 1u);
    EXPECT_TRUE(playing.bursts[0].emitting);
    EXPECT_NEAR(playing.bursts[0].age, 0.5f, 0.05f);
    ExpectNear(playing.bursts[0].position, {3, 0, 3});
    // The burst takes its colour from the Renderable's tint, as none is set on the effect itself.
    EXPECT_EQ(playing.bursts[0].color, Color::Rgb(120, 80, 255));
    ASSERT_NE(playing.Find("effect.magic"), nullptr);
    // Progress is measured over the whole run, not over the emission alone: 0.5 / (1 + 1) = 0.25.
    // The tolerance leaves room for time advancing in whole frames.
    EXPECT_NEAR(playing.Find("effect.magic")->instances[0].progress, 0.25f, 0.03f);

    frames.Seconds(1.0);  // emission over, sparks still alive
    RenderSnapshot lingering = builder.Build(world);
    ASSERT_EQ(lingering.bursts.size(), 1u);
    EXPECT_FALSE(lingering.bursts[0].emitting);

    // Now 2.5 seconds after Play, past the two-second run, so the burst is gone.
    frames.Seconds(1.0);
    EXPECT_TRUE(builder.Build(world).bursts.empty());
}

}  // namespace
}  // namespace orc
