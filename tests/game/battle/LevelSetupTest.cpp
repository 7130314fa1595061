// The levels of the game scene as the shipped layouts build them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/path/CameraPathAnimator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRaycast.h"
#include "game/battle/LevelIntroFlight.h"
#include "game/battle/LevelSetup.h"
#include "game/battle/LevelSetupCamera.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/buildings/FarmUpgradeableBuilding.h"
#include "game/buildings/TapControl.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraJumpScript.h"
#include "game/camera/ControlCamera.h"
#include "game/core/EventStream.h"
#include "game/ui/buildings/CircularProgressBarUI.h"
#include "tests/game/battle/LevelRunSupport.h"

namespace orc::game {
namespace {

using testing::ShippedLevelTest;
using Resource = Enums::ResourceType;

// Takes the level ID, which is one more than the index given to OpenLevel: level index 0 has
// layout 1. The reference points into the installed catalogue and holds only while that stays
// installed.
const LevelLayout& LayoutOf(int levelID) {
    return GameResourcesDatabase::Current()->Catalogue().levelLayouts.at(levelID);
}

// Compares each axis on its own, so a failure tells which coordinate is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LevelSetupTest : public ShippedLevelTest {};

// Opens the first level only, but compares every level object in the scene with its layout, the
// sleeping ones included.
TEST_F(LevelSetupTest, TheGameSceneHoldsTheCamerasTheTapsAndEveryLevelAsLaidOut) {
    GlobalControl& hub = OpenLevel(0);
    ASSERT_NE(world.FindSystem<EventSystem>(), nullptr);
    Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    GameObject& cameraObject = camera->gameObject();
    EXPECT_EQ(cameraObject.Name(), "Main Camera");
    // The parents are asserted before they are used, since the next lines dereference them.
    ASSERT_NE(cameraObject.transform().Parent(), nullptr);
    const Transform& cameras = *cameraObject.transform().Parent();
    EXPECT_EQ(cameras.gameObject().Name(), "Cameras");
    ASSERT_NE(cameras.Parent(), nullptr) << "the cameras belong to the game scene, not to every scene";
    EXPECT_NE(cameraObject.GetComponent<CameraJumpScript>(), nullptr);
    EXPECT_EQ(CameraController::Instance()->MainCamera(), camera);
    EXPECT_NE(world.FindFirst<ControlCamera>(), nullptr);
    EXPECT_NE(world.FindFirst<TapControl>(), nullptr);

    ASSERT_EQ(hub.AllLevels().size(), GameResourcesDatabase::Current()->Catalogue().levelLayouts.size());
    for (const auto& level : hub.AllLevels()) {
        const LevelLayout& layout = LayoutOf(level->LevelID());
        SCOPED_TRACE("level " + std::to_string(level->LevelID()));
        GameObject& object = level->gameObject();
        ASSERT_NE(level->MainSpawnPoint(), nullptr);
        ExpectNear(level->MainSpawnPoint()->transform().Position(), layout.mainSpawnPoint.position);
        // The radius is copied from the layout without arithmetic, so it is compared exactly,
        // while positions pass through transforms and get a tolerance.
        EXPECT_EQ(level->MainSpawnPoint()->GetComponent<MainSpawnPointController>()->GetActiveRadius(),
                  layout.mainSpawnPoint.activeRadius);
        ASSERT_NE(level->CameraJumpTownPosition(), nullptr);
        ExpectNear(level->CameraJumpTownPosition()->transform().Position(), layout.townJumpPosition);
        ASSERT_NE(level->VictoryConditionSpawnPoint(), nullptr);
        EXPECT_EQ(level->VictoryConditionSpawnPoint()->gameObject().Name(),
                  "Camp " + layout.VictoryCamp()->name);
        // The farm's slot has its own entry in the layout, outside buildingSlots, hence one more.
        // The argument true makes the search include inactive objects; without it the levels that
        // are asleep would seem empty.
        EXPECT_EQ(object.GetComponentsInChildren<BuildingSlot>(true).size(), layout.buildingSlots.size() + 1);
        EXPECT_EQ(object.GetComponentsInChildren<MobSpawnController>(true).size(), layout.camps.size());
        EXPECT_NE(object.GetComponentInChildren<Sawmill>(true), nullptr);
        EXPECT_NE(object.GetComponentInChildren<Quarry>(true), nullptr);
        // Checks both ways: a level with flight stops has the flight component, and one without
        // them must not have it.
        EXPECT_EQ(object.GetComponent<LevelIntroFlight>() != nullptr, !layout.introFlight.empty());
        // Only the current level is awake.
        EXPECT_EQ(object.ActiveSelf(), level.Get() == &Level());
    }
    // The hub opened the level with the camera over its town.
    const Vec3 town = Level().CameraJumpTownPosition()->transform().Position();
    // Only x and z come from the town position; the height is the fixed jump height.
    ExpectNear(camera->transform().Position(), {town.x, CameraJumpScript::kJumpHeight, town.z});
}

// Builds each level by itself instead of opening it through the hub, then searches paths on its
// navigation mesh. Both halves of the way meet at the gathering area: if every door reaches it and
// it reaches every camp, units from any building can get to any camp, without a search for each
// pair.
TEST_F(LevelSetupTest, EveryLevelsGroundLeadsFromEveryDoorToTheGatheringAreaAndOnToEveryCamp) {
    for (const auto& [levelID, layout] : GameResourcesDatabase::Current()->Catalogue().levelLayouts) {
        SCOPED_TRACE("level " + std::to_string(levelID));
        GameObject& level = world.CreateObject("Level " + std::to_string(levelID));
        // The level is put together while inactive and woken once it is complete; the mesh is
        // built from it only after that.
        level.SetActive(false);
        LevelSetup::Build(level, *level.AddComponent<LevelController>(), layout, nullptr);
        level.SetActive(true);
        NavigationWorld& navigation = world.System<NavigationWorld>();
        ASSERT_TRUE(navigation.BuildFrom(level));
        const NavMesh& mesh = *navigation.Mesh();
        const Vec3 gathering = layout.mainSpawnPoint.position;
        // Only a complete path counts, so a path that stops short of its goal is a failure.
        auto reaches = [&mesh](Vec3 from, Vec3 to) {
            return mesh.FindPath({from.x, from.y, from.z}, {to.x, to.y, to.z}).status ==
                   NavPathStatus::Complete;
        };
        for (const BuildingSlotLayout& slot : layout.buildingSlots) {
            // Units leave a building 3 in front of its centre.
            const float yaw = slot.place.yawDegrees * 3.14159265f / 180.0f;
            // The offset turns with the building: at yaw 0 it is (0, 0, 3), at 90 degrees (3, 0,
            // 0).
            const Vec3 door = slot.place.position + Vec3{3.0f * std::sin(yaw), 0.0f, 3.0f * std::cos(yaw)};
            EXPECT_TRUE(reaches(door, gathering)) << "from slot " << slot.slotID;
        }
        for (const CampLayout& camp : layout.camps)
            EXPECT_TRUE(reaches(gathering, camp.position)) << camp.name;
        // Put to sleep again, so that the next level is built and measured without this one awake
        // beside it.
        level.SetActive(false);
    }
}

TEST_F(LevelSetupTest, TheFirstStartFliesTheCameraFromTheBattlefieldToTheTownView) {
    int started = 0, stopped = 0;
    // The listeners must be there before the level opens, as the flight starts within OpenLevel.
    ScopedConnection onStart =
        EventStream::AddListener(Enums::EventTypes::CinematicsStarted, [&] { ++started; });
    ScopedConnection onStop =
        EventStream::AddListener(Enums::EventTypes::CinematicsStopped, [&] { ++stopped; });
    OpenLevel(0, 0, /*playIntro=*/true);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Level().IsPlayingIntro());
    Camera& camera = *Camera::Main(world);
    driver.Frames(2);
    const LevelLayout& layout = LayoutOf(1);
    // The camera has already flown for a few frames, so it is only near the first stop; hence the
    // wide tolerance of 3.
    ExpectNear(camera.transform().Position(), layout.introFlight.front().position, 3.0f);

    const float seconds = GameResourcesDatabase::GetLevelData(1)->pathAnimTime;
    // The two waits bracket the end of the flight: after the first a little under half a second is
    // left and no stop may have come, and the further 0.6 s carry it past the end.
    driver.Seconds(seconds - 0.5);
    EXPECT_EQ(stopped, 0);
    driver.Seconds(0.6);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Level().IsPlayingIntro());
    const Vec3 town = layout.townJumpPosition;
    // The flight must end exactly where a jump to the town would put the camera, or the view would
    // jerk at the handover.
    ExpectNear(camera.transform().Position(), {town.x, CameraJumpScript::kJumpHeight, town.z});
    EXPECT_LT(AngleBetween(camera.transform().Rotation(), GameCameraRig::Rotation()), 0.5f);
    // The start-up queue waits for the flight, then runs its first action a second later.
    EXPECT_GT(TimeWhenLogged("daily login check", 1.2), 0.0);
}

TEST_F(LevelSetupTest, TheFarmStandsOnItsSlotFromTheFirstStartAndPaysItsGold) {
    OpenLevel(0);
    BuildingSlot* farmSlot = Slot(LayoutOf(1).farmSlot.slotID);
    ASSERT_NE(farmSlot, nullptr);
    // The slot hands out its building by the general type, so the cast also proves that this one
    // is a farm.
    auto* farm = dynamic_cast<FarmUpgradeableBuilding*>(farmSlot->GetBuilding());
    ASSERT_NE(farm, nullptr);
    EXPECT_EQ(EmptyPlace(*farmSlot), nullptr);
    EXPECT_EQ(farm->GetBuildingSlot(), farmSlot);
    // The farm is no unit building: it neither counts nor raises the tap yields.
    EXPECT_EQ(Hub()->GetBuildingsCount(), 0);
    // In a fresh run the farm is the only building: each other slot must still offer its empty
    // place.
    for (const BuildingSlotLayout& slot : LayoutOf(1).buildingSlots) {
        ASSERT_NE(Slot(slot.slotID), nullptr);
        EXPECT_NE(EmptyPlace(*Slot(slot.slotID)), nullptr) << slot.slotID;
    }
    const int gold = Amount(Resource::Gold);
    // The extra tenth of a second takes the clock just past one generation time, so one payment is
    // due. The wallet holds whole numbers, so the amount is cut to an integer before it is
    // compared.
    driver.Seconds(farm->GetGenerationTime() + 0.1);
    EXPECT_EQ(Amount(Resource::Gold), gold + static_cast<int>(farm->GetGeneratedGoldAmount()));

    // Its ring floats over it and never takes a tap meant for the town behind it.
    auto* ring = dynamic_cast<CircularProgressBarUI*>(farm->StatusBar());
    ASSERT_NE(ring, nullptr);
    // The ring must be showing, or the empty raycast below would prove nothing.
    EXPECT_TRUE(ring->gameObject().ActiveInHierarchy());
    Camera& camera = *Camera::Main(world);
    const Vec3 ringAt = ring->transform().Position();
    // Only the camera's place changes, not its rotation; the offset brings the ring into view, so
    // that its screen point can be tapped.
    camera.transform().SetPosition(ringAt + Vec3{-28.0f, 40.0f, -28.0f});
    const Vec3 screen = camera.WorldToScreenPoint(ringAt);
    EXPECT_TRUE(RaycastUI(world, {screen.x, screen.y}).empty());
}

// Sends screen taps rather than calling the facilities, so the whole way from the screen point to
// the wallet is tested.
TEST_F(LevelSetupTest, TapsOnTheSawmillAndTheQuarryReachThemThroughTheEventSystem) {
    OpenLevel(0);
    Camera& camera = *Camera::Main(world);
    auto tapOn = [&](const Component& facility) {
        // Stand the camera in front of the facility, as a jump would, and tap the middle of its model.
        const Vec3 at = facility.transform().Position();
        camera.transform().SetPosition(at + Vec3{-28.0f, 40.0f, -28.0f});
        const Vec3 screen = camera.WorldToScreenPoint(at + Vec3{0.0f, 2.0f, 0.0f});
        world.System<EventSystem>().Tap({screen.x, screen.y});
    };
    // Both amounts are read before the first tap, so the checks compare gains and do not depend on
    // what a run starts with.
    const int wood = Amount(Resource::Wood), stone = Amount(Resource::Stone);
    tapOn(FacilityOf<Sawmill>());
    // With no unit building standing, the taps give their basic yield: 5 wood here and 1 stone at
    // the quarry.
    EXPECT_EQ(Amount(Resource::Wood), wood + 5);
    tapOn(FacilityOf<Quarry>());
    EXPECT_EQ(Amount(Resource::Stone), stone + 1);
    EXPECT_NE(FindEvent("sawmill_clicked"), nullptr);
}

}  // namespace
}  // namespace orc::game
