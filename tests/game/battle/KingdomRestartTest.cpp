// The save keeps every level's kingdom and the unit experience, and starting the game again
// rebuilds them: the real game scene with the shipped data, started several times on one store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/FarmUpgradeableBuilding.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/core/GameScenes.h"
#include "game/core/Scenes.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/progression/UnitXPManager.h"
#include "tests/game/battle/LevelRunSupport.h"

namespace orc::game {
namespace {

using Type = Enums::BuildingType;
using Upgrade = Enums::BuildingUpgradeType;
using Unit = Enums::UnitNames;

// A farm stands in this slot without the test building one, so checks for an otherwise empty level
// leave it out.
constexpr int kFarmSlot = 100;

// One start of the game: a fresh process's class state, a new world, the game scene on `levelIndex`.
class GameStart {
public:
    // Class state is reset first because it outlives a world within one process and would let a
    // start succeed without reading the save. On return the hub and level are found and the intro
    // has been skipped.
    explicit GameStart(int levelIndex) {
        GlobalControl::ResetClassStateForTests();
        PlayerPrefsWrapper::ForgetActiveKeys();
        LootManager::ResetClassStateForTests();
        world.System<MainThreadDispatcher>();
        RegisterGameScenes(world);
        // Only these keys are rewritten at a start; the kingdoms and experience of earlier starts
        // stay in the store. CurrentLevel must be set before LoadScene for the scene to open on
        // levelIndex.
        PreferenceStore& store = Prefs();
        store.SetString("PlayerPrefsVer", "0.6");
        store.SetInt("FirstLoad", 1);
        store.SetInt("ActiveLevel", 1);
        store.SetInt("CurrentLevel", levelIndex);
        store.SetInt("DifficultyLevel", 0);
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(1);
        hub = world.FindFirst<GlobalControl>(true);
        level = &hub->CurrentLevelController()->gameObject();
        hub->CurrentLevelController()->SkipIntro();
        driver.Until([this] { return !hub->CurrentLevelController()->IsPlayingIntro(); }, 10.0);
    }
    // Shutdown is the quit that saves, so leaving a test block is itself a save. The main-thread
    // queue is global; running what is pending keeps it from reaching the next start.
    ~GameStart() {
        world.Shutdown();
        MainThreadQueue::Global().RunPending();
    }

    // A miss is recorded as a failure, and the first slot is returned only because a reference
    // needs something to refer to.
    BuildingSlot& Slot(int slotID) const {
        for (BuildingSlot* slot : level->GetComponentsInChildren<BuildingSlot>()) {
            if (slot->SlotID() == slotID)
                return *slot;
        }
        ADD_FAILURE() << "no slot " << slotID;
        return *level->GetComponentInChildren<BuildingSlot>();
    }
    // Null when the slot has no empty place, so callers check the result before using it.
    UpgradeableBuilding* Build(int slotID, Type type) const {
        NewBuildingSlot* empty = testing::EmptyPlaceOf(Slot(slotID));
        return empty == nullptr ? nullptr : empty->Build(type);
    }
    UpgradeableBuilding* Farm() const { return Slot(kFarmSlot).GetBuilding(); }

    // The hub, level, slots and buildings belong to this world; pointers to them end with the
    // GameStart, which is why the test carries only numbers from one start to the next.
    World world;
    FrameDriver driver{world};
    GlobalControl* hub = nullptr;
    GameObject* level = nullptr;
};

class KingdomRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database is global to the process, so the one installed before is kept and put back
        // in TearDown, which runs even when loading fails here.
        previous_ = GameResourcesDatabase::Uninstall();
        ASSERT_EQ(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()), std::nullopt);
    }
    void TearDown() override {
        PlayerPrefsWrapper::ForgetActiveKeys();
        GameResourcesDatabase::Install(std::move(previous_));
    }

    ScopedLogCapture log;
    // One store for the whole test, outliving each GameStart: it is the path by which one start's
    // save reaches the next.
    ScopedPreferenceStore store;

private:
    std::unique_ptr<GameResourcesDatabase> previous_;
};

TEST_F(KingdomRestartTest, EachLevelsKingdomAndTheUnitExperienceComeBackAfterARestart) {
    // Each start gets a block of its own so that it has quit and saved before the next one resets
    // the class state; two must not be alive together.
    int archerXp = 0, archerLevel = 0, archerPoints = 0;
    {
        GameStart first(0);
        UpgradeableBuilding* archery = first.Build(1, Type::Archery);
        ASSERT_NE(archery, nullptr);
        ASSERT_NE(first.Build(2, Type::Barracks), nullptr);
        archery->UpgradeBuildingStat(Upgrade::Strength);
        archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
        archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
        ASSERT_NE(first.Farm(), nullptr);
        first.Farm()->UpgradeBuildingStat(Upgrade::GoldPerTick);
        EXPECT_EQ(archery->GetUpgradesLevelSum(), 3);
        EXPECT_EQ(first.Farm()->GetBuildingUpgradeLevel(Upgrade::GoldPerTick), 1)
            << "the wallet paid for all";

        UnitXPManager& experience = *first.hub->GetUnitXPManager();
        experience.AddXp(Unit::Archer, 40);
        ASSERT_GT(experience.GetPointsToSpend(Unit::Archer), 0);
        experience.SpendPoint(Unit::Archer, Enums::UnitStatTypes::Health);
        // Read after SpendPoint, so the remaining points are those a restart has to bring back,
        // not the earlier total.
        archerXp = experience.GetCurrentXP(Unit::Archer);
        archerLevel = experience.GetCurrentLevel(Unit::Archer);
        archerPoints = experience.GetPointsToSpend(Unit::Archer);
        first.driver.Seconds(3.1);  // the periodic save
    }
    {
        // The second level keeps a kingdom of its own; the experience goes with the player.
        GameStart second(1);
        for (BuildingSlot* slot : second.level->GetComponentsInChildren<BuildingSlot>()) {
            // Slots 1 and 2 were built on in the first level; any building here would mean the
            // levels share their saved slots.
            if (slot->SlotID() != kFarmSlot) {
                EXPECT_EQ(slot->GetBuilding(), nullptr) << slot->SlotID();
            }
        }
        ASSERT_NE(second.Farm(), nullptr);
        // Level 0 here against 1 in the first level: the farm's upgrades are kept per level too.
        EXPECT_EQ(second.Farm()->GetBuildingUpgradeLevel(Upgrade::GoldPerTick), 0);
        EXPECT_EQ(second.hub->GetUnitXPManager()->GetCurrentXP(Unit::Archer), archerXp);
        ASSERT_NE(second.Build(3, Type::Fletchery), nullptr);
        // Left without waiting for the periodic save: quitting saves too.
    }
    {
        GameStart third(0);
        UpgradeableBuilding* archery = third.Slot(1).GetBuilding();
        ASSERT_NE(archery, nullptr);
        EXPECT_EQ(archery->BuildingType(), Type::Archery);
        EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::Strength), 1);
        // The point spent on Health belongs to the archer's experience and must not turn up as a
        // Health upgrade of the building.
        EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::Health), 0);
        EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::SpawnSpeed), 2);
        UpgradeableBuilding* barracks = third.Slot(2).GetBuilding();
        ASSERT_NE(barracks, nullptr);
        EXPECT_EQ(barracks->BuildingType(), Type::Barracks);
        // The Fletchery went into slot 3 of the second level, so the same slot must be empty here.
        EXPECT_EQ(third.Slot(3).GetBuilding(), nullptr);
        ASSERT_NE(third.Farm(), nullptr);
        EXPECT_EQ(third.Farm()->GetBuildingUpgradeLevel(Upgrade::GoldPerTick), 1);
        // The farm is in neither number: Archery and Barracks make 2, and their levels 1 + 2 + 0
        // make 3, although the farm has a level of its own.
        EXPECT_EQ(third.hub->GetBuildingsCount(), 2);
        EXPECT_EQ(third.hub->GetBuildingsUpgradesLevelsSum(), 3);
        // Both restored buildings count toward the price of the next of their type.
        EXPECT_EQ(third.hub->GetBuildingManager()->GetBuildingResourcesCost(Type::Archery),
                  (ResourcesCost{600, 120}));

        // The spawn intervals follow the restored SpawnSpeed levels: 15 s less 3 % twice, and the
        // Barracks' own 12 s at level 0.
        const float interval = archery->UnitsBehaviour()->RespawnTime();
        // 15 * (1 - 0.06) = 14.1 s.
        EXPECT_FLOAT_EQ(interval, 15.0f * (1.0f - 0.03f * 2.0f));
        EXPECT_FLOAT_EQ(barracks->UnitsBehaviour()->RespawnTime(), 12.0f);
        const UnitXPManager& experience = *third.hub->GetUnitXPManager();
        EXPECT_EQ(experience.GetCurrentXP(Unit::Archer), archerXp);
        EXPECT_EQ(experience.GetCurrentLevel(Unit::Archer), archerLevel);
        EXPECT_EQ(experience.GetPointsToSpend(Unit::Archer), archerPoints);

        // The first archer after the restart carries the spent point and the Strength level.
        auto archers = [&] {
            int count = 0;
            // Other player units carry the same tag, and the Barracks' interval of 12 s ends
            // before the Archery's, so the count goes by unit name.
            for (GameObject* object : third.world.FindObjectsWithTag(FighterTags::kPlayerUnit)) {
                const auto* unit = object->GetComponent<CombatController>();
                count += unit != nullptr && unit->UnitName() == Unit::Archer ? 1 : 0;
            }
            return count;
        };
        // Runs to 14.0 s, just short of the 14.1 s interval, and then to 14.2 s: none before,
        // exactly one after, and a second would need another full interval.
        third.driver.Seconds(interval - 0.1);
        EXPECT_EQ(archers(), 0);
        third.driver.Seconds(0.2);
        ASSERT_EQ(archers(), 1);
        for (GameObject* object : third.world.FindObjectsWithTag(FighterTags::kPlayerUnit)) {
            const auto* unit = object->GetComponent<CombatController>();
            if (unit->UnitName() != Unit::Archer)
                continue;
            const UnitBaseStats& base = *GameResourcesDatabase::GetUnitBaseStats(Unit::Archer);
            // The one spent point is worth 15 health on top of the base value.
            EXPECT_FLOAT_EQ(unit->Stats()->GetCurrentStat(Enums::UnitStatTypes::Health),
                            base.BaseStats.at(Enums::UnitStatTypes::Health) + 15.0f);
            // The multiplier is a percentage and counts once at level 1: a value of 5 would give
            // 1.05 times the base. No experience point went into Strength, so nothing else is
            // added.
            EXPECT_FLOAT_EQ(unit->GetStrength(),
                            base.BaseStats.at(Enums::UnitStatTypes::Strength) *
                                (1.0f + GameResourcesDatabase::GetBuildingUpgradeMultiplier(
                                            Type::Archery, Upgrade::Strength) /
                                            100.0f));
        }
    }
    // Back on the second level, which was saved only by quitting: its Fletchery is there, and slot
    // 1 is empty although the first level has its Archery in that slot.
    GameStart fourth(1);
    ASSERT_NE(fourth.Slot(3).GetBuilding(), nullptr);
    EXPECT_EQ(fourth.Slot(3).GetBuilding()->BuildingType(), Type::Fletchery);
    EXPECT_EQ(fourth.Slot(1).GetBuilding(), nullptr);
}

}  // namespace
}  // namespace orc::game
