/*
 * Builds the whole stage map in code: a chain of stages joined by roads, the scenery around them,
 * the controllers and the camera. Build registers the figure templates, creates the stages in
 * order and hands their pickers to MapSagaController, which sets them up for the saved progress
 * when it starts. StagePosition is the one source of the layout, so stages, roads, landscape and
 * camera limits move together when its constants change. The tags, cleared marks and arrows are
 * made up front and wired into each picker.
 */
#include "game/progression/StageMapScene.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/camera/Billboard.h"
#include "game/camera/CameraBounds.h"
#include "game/camera/ControlCamera.h"
#include "game/core/Constants.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/LevelTagUI.h"
#include "game/progression/MapSagaController.h"
#include "game/progression/StagePickerController.h"
#include "game/progression/StarTagController.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/StageWindowsBuilder.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

// The chain climbs the map away from the camera, swinging left and right.
constexpr float kStageStep = 17.0f;
constexpr float kStageSwing = 9.0f;
constexpr float kLandscapeMargin = 40.0f;

constexpr float kCameraPitchDegrees = 52.0f;
// Low enough that the tags over the stages stay shown (the client hides world-space labels when the
// camera is higher than the game's visuals height).
constexpr float kCameraDistance = 54.0f;
// Has to stay below kMaxCameraHeight, as the two are passed together as the zoom limits.
constexpr float kMinCameraHeight = 22.0f;
// One unit under the height at which the tags would be hidden, so zooming fully out still leaves
// them shown.
constexpr float kMaxCameraHeight = Constants::HIDE_VISUALS_AT_CAMERA_HEIGHT - 1.0f;
constexpr float kFieldOfViewDegrees = 50.0f;
constexpr Color kSkyColor{0.52f, 0.7f, 0.86f, 1};

constexpr float kTagHeight = 6.5f;
// Turns the 420 by 120 canvas into a sign 8.4 by 2.4 world units in size.
constexpr float kTagWorldUnitsPerCanvasUnit = 0.02f;
constexpr Vec2 kTagCanvasSize{420, 120};
constexpr float kTagStarSize = 76;

// Run as a template builder: it fills the root it is given, and the parts are placed relative to
// that root, so the group moves as one.
void BuildArmyFigure(GameObject& root) {
    // A knight with two soldiers at his sides, the army's banner behind them.
    struct Member {
        const char* look;
        Vec3 at;
    };
    const Member members[] = {{"unit.knight", {0, 0, 0.4f}},
                              {"unit.swordsman", {-1.3f, 0, -0.2f}},
                              {"unit.archer", {1.3f, 0, -0.2f}},
                              {"prop.banner", {0, 0, -1.4f}}};
    for (const Member& member : members) {
        GameObject& figure = root.world().CreateObject(member.look, &root.transform());
        figure.transform().SetLocalPosition(member.at);
        figure.AddComponent<Renderable>(member.look)->SetSize(1.6f);
    }
}

void BuildOrcFigure(GameObject& root) {
    GameObject& orc = root.world().CreateObject("Orc", &root.transform());
    orc.AddComponent<Renderable>("mob.orc_heavy_infantry")->SetSize(1.5f);
    GameObject& second = root.world().CreateObject("Orc", &root.transform());
    // Set to the side and a little back, so the two figures do not stand in the same spot.
    second.transform().SetLocalPosition({1.4f, 0, -0.8f});
    second.AddComponent<Renderable>("mob.orc")->SetSize(1.3f);
}

// Both tags of a stage hang at this same point and would cover each other if shown together, so
// each builder below leaves its canvas inactive.
GameObject& CreateTagCanvas(GameObject& stage, const char* name) {
    GameObject& canvas =
        CreateWorldCanvas(stage.world(), name, kTagCanvasSize, kTagWorldUnitsPerCanvasUnit, &stage);
    canvas.transform().SetLocalPosition({0, kTagHeight, 0});
    canvas.AddComponent<Billboard>();
    return canvas;
}

LevelTagUI& BuildLevelTag(GameObject& stage) {
    GameObject& canvas = CreateTagCanvas(stage, "LevelTag");
    InterfaceWidgets::CreateDecoration(canvas, "Background", Style::kButtonSprite, {},
                                       {0.12f, 0.1f, 0.08f, 0.85f})
        .Rect()
        .Stretch();
    Text& text = InterfaceWidgets::CreateLabel(canvas, "Text", "", Style::kTitleFontSize, {});
    text.Rect().Stretch();
    auto* tag = canvas.AddComponent<LevelTagUI>();
    tag->SetLevelText(&text);
    // LevelTagUI sits on the canvas itself, so ShowLevelText switches this same object on again
    // and fills the empty label.
    canvas.SetActive(false);
    return *tag;
}

StarTagController& BuildStarTag(GameObject& stage) {
    GameObject& canvas = CreateTagCanvas(stage, "StarTag");
    auto* tag = canvas.AddComponent<StarTagController>();
    // Five stars of 76 take 380 of the canvas's 420 units, which leaves 40 for the space between
    // and beside them.
    tag->SetStarsImages(CreateStarRow(canvas, 5, kTagStarSize, 0));
    canvas.SetActive(false);
    return *tag;
}

// Index 0 is the home stage and index k the stage of level index k - 1. The returned picker
// belongs to the stage object, and the caller only collects its address.
StagePickerController& BuildStage(GameObject& map, int index) {
    World& world = map.world();
    GameObject& stage =
        world.CreateObject(index == 0 ? "Home stage" : "Stage " + std::to_string(index), &map.transform());
    stage.transform().SetPosition(StageMapScene::StagePosition(index));
    // Taps anywhere over the platform and its figure reach the stage.
    const Vec3 tapBox{StagePickerController::kBigScale.x, 4.0f, StagePickerController::kBigScale.z};
    // Raised by half its height, so the box reaches from the ground up to 4 rather than sinking
    // half into it. Its width and depth come from the big scale, so it also covers the platform at
    // that size.
    stage.AddComponent<BoxCollider>(tapBox, Vec3{0.0f, tapBox.y / 2, 0.0f});

    GameObject& platform = world.CreateObject("Platform", &stage.transform());
    auto* platformLook = platform.AddComponent<Renderable>("stage.platform");
    // Only the platform child is scaled. The spawn point, cleared mark and tags are its siblings,
    // so a change of platform size does not stretch or move them.
    platform.transform().SetLocalScale(StagePickerController::kNormalScale);

    GameObject& spawn = world.CreateObject("SpawnPosition", &stage.transform());
    // Figures spawned here stand on top of the platform instead of inside it.
    spawn.transform().SetLocalPosition({0, StageMapScene::kPlatformHeight, 0});

    GameObject& cleared = world.CreateObject("LevelCleared", &stage.transform());
    cleared.transform().SetLocalPosition({0, StageMapScene::kPlatformHeight, 0});
    cleared.AddComponent<Renderable>("stage.cleared")->SetSize(1.4f);
    cleared.SetActive(false);

    // Hidden until the tutorial points at this stage; it bobs above the figures.
    TutorialArrow& arrow = TutorialArrow::Create(stage, StageMapScene::kTutorialArrowHeight);

    auto* picker = stage.AddComponent<StagePickerController>();
    // The templates are passed by name, so these names must match the ones Build registers.
    picker->SetVisibleEnemyTemplate(TemplateRef{StageMapScene::kOrcFigureTemplate});
    picker->SetHumansTemplate(TemplateRef{StageMapScene::kArmyFigureTemplate});
    picker->SetSpawnPosition(&spawn);
    picker->SetLevelCleared(&cleared);
    picker->SetMeshRenderer(platformLook);
    // The tags are built here, in the middle of the wiring, and become children of the stage.
    picker->SetLevelTagUI(&BuildLevelTag(stage));
    picker->SetStarTagController(&BuildStarTag(stage));
    picker->SetTutorialArrow(&arrow.gameObject());
    return *picker;
}

// The road from one stage to the next.
void BuildRoad(GameObject& map, Vec3 from, Vec3 to) {
    // The length is measured on the ground only. From stage 0 to stage 1 the step is 9 across and
    // 17 along, about 19.2 long; between later stages it is 18 across and 17 along, about 24.8.
    // The two ends must differ on the ground, or the road would have no direction.
    const Vec3 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.z * along.z);
    GameObject& road = map.world().CreateObject("Road", &map.transform());
    // Placed at the midpoint, since the road's length extends equally to both sides of its centre.
    road.transform().SetPosition((from + to) * 0.5f);
    road.transform().SetRotation(Quat::LookRotation({along.x, 0, along.z}));
    road.AddComponent<Renderable>("terrain.path")->SetSize({3.0f, 1.0f, length});
}

// Trees, rocks and a pond around the chain, never on it.
void BuildScenery(GameObject& map, int stageCount, float minZ, float maxZ) {
    struct Prop {
        const char* look;
        float x, along, size;
    };
    // The second number is the distance across, the third a share of the map's length, so the
    // props spread out with the number of levels. With three stages the map runs from -40 to 74,
    // and 0.5 lands at z = 17. Each distance across is at least 15, clear of the stages, which
    // swing no further than 9.
    const Prop props[] = {
        {"prop.pine", -24, 0.1f, 2.2f}, {"prop.tree", 22, 0.15f, 2.0f},  {"prop.rock", -15, 0.3f, 1.6f},
        {"prop.pine", 26, 0.35f, 2.4f}, {"prop.tree", -27, 0.45f, 2.1f}, {"prop.bush", 17, 0.5f, 1.5f},
        {"prop.pine", -21, 0.6f, 2.3f}, {"prop.rock", 24, 0.68f, 1.8f},  {"prop.tree", -18, 0.8f, 2.0f},
        {"prop.pine", 21, 0.88f, 2.5f}, {"prop.bush", -26, 0.95f, 1.4f}, {"prop.tree", 28, 0.02f, 1.9f}};
    World& world = map.world();
    const float span = maxZ - minZ;
    auto place = [&](const char* look, float x, float z, float size) {
        GameObject& object = world.CreateObject(look, &map.transform());
        object.transform().SetPosition({x, 0, z});
        // The turn is worked out from the position rather than drawn at random, so the map looks
        // the same each time it is built.
        object.transform().SetRotation(Quat::Euler(0, x * 37.0f + z * 11.0f, 0));
        object.AddComponent<Renderable>(look)->SetSize(size);
    };
    for (const Prop& prop : props)
        place(prop.look, prop.x, minZ + span * prop.along, prop.size);
    // Groves along both sides of the valley, thicker toward the hills.
    const char* const grove[] = {"prop.pine", "prop.tree", "prop.pine", "prop.bush", "prop.rock"};
    int n = 0;
    // One row every 7 units, starting 6 in from the near edge. The far limit leaves room for the
    // shift of up to 3 added below.
    for (float z = minZ + 6; z < maxZ - 6; z += 7.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            // The remainders scatter the objects without random numbers: n = 0, 1, 2 gives 30, 37
            // and 35 units from the middle. The range is 30 to 38, which stays on the landscape,
            // whose half width is 49.
            const float x = side * (30.0f + static_cast<float>((n * 7) % 9));
            place(grove[n % 5], x, z + static_cast<float>((n * 5) % 4),
                  2.0f + 0.1f * static_cast<float>(n % 6));
            // Counts objects, not rows, so the two sides of a row differ in kind, distance and
            // size.
            ++n;
        }
    }
    // A map with the home stage and a single level gets no pond. Otherwise its centre is at x =
    // -23 and, being 12 wide, it ends at -17, short of the stages at -9.
    if (stageCount > 2) {
        GameObject& pond = world.CreateObject("Pond", &map.transform());
        pond.transform().SetPosition({-kStageSwing - 14, 0, minZ + span * 0.72f});
        pond.AddComponent<Renderable>("terrain.water")->SetSize({12, 1, 9});
    }
}

void BuildCamera(World& world, GameObject& map, Vec3 focus, int stageCount) {
    GameObject& cameras = world.CreateObject("Cameras", &map.transform());
    GameObject& main = world.CreateObject("Main Camera", &cameras.transform());
    main.SetTag(Camera::kMainCameraTag);
    auto* camera = main.AddComponent<Camera>();
    camera->SetFieldOfView(kFieldOfViewDegrees);
    camera->SetClipPlanes(0.5f, 400.0f);
    camera->SetBackgroundColor(kSkyColor);
    // Position and rotation come from the same pair of functions, so the camera looks straight at
    // the focus. Changing only one of them would shift the view off it.
    main.transform().SetPosition(StageMapScene::CameraPositionFor(focus));
    main.transform().SetRotation(StageMapScene::CameraRotation());
    // The view stays on the chain of stages.
    const Vec3 first = StageMapScene::StagePosition(0), last = StageMapScene::StagePosition(stageCount - 1);
    // The limits follow the chain: x from -15 to 15, and z from 4 before the home stage to 4 past
    // the last one. With three stages that is -4 to 38.
    main.AddComponent<CameraBounds>()->SetBounds({-kStageSwing - 6, first.z - 4},
                                                 {kStageSwing + 6, last.z + 4});
    // The fingers drag the ground plane, as in a level.
    auto* control = world.CreateObject("Ground", &cameras.transform()).AddComponent<ControlCamera>();
    control->SetCameraZoomLimits(kMinCameraHeight, kMaxCameraHeight);
}

}  // namespace

// The home stage sits in the middle, odd stages to one side and even ones to the other: index 0 is
// at x 0, z 0; index 1 at 9, 17; index 2 at -9, 34; index 3 at 9, 51.
Vec3 StageMapScene::StagePosition(int index) {
    const float swing = index == 0 ? 0.0f : (index % 2 == 1 ? kStageSwing : -kStageSwing);
    return {swing, 0, kStageStep * static_cast<float>(index)};
}

Quat StageMapScene::CameraRotation() {
    return Quat::Euler(kCameraPitchDegrees, 0, 0);
}

// Steps back from the target against the viewing direction, so the target ends up in the centre of
// the view, 54 units away whatever its position.
Vec3 StageMapScene::CameraPositionFor(Vec3 target) {
    const Vec3 forward = CameraRotation() * Vec3::Forward();
    return target - forward * kCameraDistance;
}

// Needs at least one level: the clamp further down has levelCount - 1 as its upper limit, which
// must not fall below 0.
void StageMapScene::Build(World& world, int levelCount) {
    world.System<EventSystem>();
    // Registered under the names that BuildStage gives the pickers.
    world.templates().Register(kArmyFigureTemplate, BuildArmyFigure);
    world.templates().Register(kOrcFigureTemplate, BuildOrcFigure);
    GameObject& map = world.CreateObject("StageMap");

    // One more than the levels, for the home stage.
    const int stageCount = levelCount + 1;
    const float minZ = StagePosition(0).z - kLandscapeMargin;
    const float maxZ = StagePosition(stageCount - 1).z + kLandscapeMargin;
    GameObject& landscape = world.CreateObject("Landscape", &map.transform());
    // Centred between the two ends, because the size set below spreads from the middle. With three
    // stages the ends are -40 and 74, so the centre is 17 and the length 114.
    landscape.transform().SetPosition({0, 0, (minZ + maxZ) / 2});
    landscape.AddComponent<Renderable>("terrain.map")
        ->SetSize({2 * kLandscapeMargin + 2 * kStageSwing, 1.0f, maxZ - minZ});

    std::vector<StagePickerController*> stages;
    for (int index = 0; index < stageCount; ++index) {
        // Added in map order, which MapSagaController depends on to work out level indices and
        // neighbours.
        stages.push_back(&BuildStage(map, index));
        if (index > 0)
            BuildRoad(map, StagePosition(index - 1), StagePosition(index));
    }
    BuildScenery(map, stageCount, minZ, maxZ);
    // The list is handed over here and must not be used afterwards.
    map.AddComponent<MapSagaController>()->SetStages(std::move(stages));
    world.CreateObject("TutorialManager", &map.transform()).AddComponent<TutorialManager>();

    // The camera starts over the army and the next stage to beat.
    const int next = std::clamp(Prefs().GetInt(SaveKey::NEXT_LEVEL_TO_BEAT, 0), 0, levelCount - 1);
    // Stage next + 1 belongs to level index next, and the army's stage is the one before it. At
    // the first level that is halfway between stages 0 and 1, at x 4.5, z 8.5.
    const Vec3 focus = (StagePosition(next) + StagePosition(next + 1)) * 0.5f;
    BuildCamera(world, map, focus, stageCount);
    BuildLevelInfoWindowCanvas(world);
}

}  // namespace orc::game
