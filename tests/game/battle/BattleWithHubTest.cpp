// The battle's links to the hub: experience for attacks, the kingdom's buildings, the level's
// first-start preparation, the wallet.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/battle/BattleTemplates.h"
#include "game/battle/CombatController.h"
#include "game/battle/LevelController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/UnitMovementControl.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GlobalControl.h"
#include "game/items/MobDrop.h"
#include "game/progression/UnitXPManager.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using battle_test::Mob;
using battle_test::ScopedCatalogue;
using battle_test::Stat;
using battle_test::Unit;
using Resource = Enums::ResourceType;

// The knight gets twice the health and strength of the other units, so that averages and bonuses
// involving it differ from the common 100 and 10.
std::unique_ptr<GameCatalogue> CatalogueWithStartResources() {
    auto catalogue = battle_test::BattleCatalogue();
    catalogue->levelDataDictionary[1].startWood = 700;
    catalogue->levelDataDictionary[1].startStone = 300;
    battle_test::SetBaseStats(catalogue->playerUnitsBaseStats[Unit::Knight], {200, 20, 1, 2, 10});
    return catalogue;
}

// Builds on the game scene's fixture instead of BattleField, so the templates and the loot state
// are prepared here again.
class BattleWithHubTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        BattleTemplates::Register(world.templates());
        LootManager::ResetClassStateForTests();
        WriteRunKeys();
    }

    int Amount(Resource type) { return Hub()->GetGameResource(type)->GetResourceAmount(); }

    CombatController& Fighter(const std::string& templateName, bool persistent) {
        auto* fighter = GetPooledInstance<CombatController>(TemplateRef{templateName}, persistent);
        EXPECT_NE(fighter, nullptr);
        return *fighter;
    }

    // The type and the unit are set inside the Build call, so the building is complete when Build
    // returns. It is not yet known to the hub; a test passes it to AddUnitBuilding itself.
    UpgradeableBuilding& Building(Enums::BuildingType type, Unit unit) {
        UpgradeableBuilding* building = nullptr;
        world.Build([&] {
            GameObject& object = world.CreateObject("Building");
            building = object.AddComponent<UpgradeableBuilding>();
            building->SetBuildingType(type);
            object.AddComponent<SpawningNewUnitsBehaviour>()->SetUnitName(unit);
        });
        return *building;
    }

    // Constructed after the base fixture's members but before SetUp runs, so the records are
    // already in place when a test loads its scene.
    ScopedCatalogue catalogue{CatalogueWithStartResources()};
};

TEST_F(BattleWithHubTest, ALevelGrantsItsStartingWoodAndStoneOnlyTheFirstTimeItStarts) {
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    EXPECT_EQ(Amount(Resource::Wood), 700);
    EXPECT_EQ(Amount(Resource::Stone), 300);
    EXPECT_EQ(store->GetInt("Level1StartupDone", 0), 1);

    // Spending first makes a second grant visible: 700 - 100 leaves 600, while granting again
    // would give 1300 and resetting to the start value 700.
    hub.SpendResource(Resource::Wood, 100);
    hub.CurrentLevelController()->StartLevel();
    EXPECT_EQ(Amount(Resource::Wood), 600);
    EXPECT_EQ(Amount(Resource::Stone), 300);
}

TEST_F(BattleWithHubTest, EveryAttackOfAPlayerUnitEarnsExperienceForItsTypeAndDropsCreditTheWallet) {
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    CombatController& swordsman = Fighter(BattleTemplates::UnitTemplateName(Unit::Swordsman), true);
    swordsman.IniUnit({0, 0, 0}, {0, 0, 0}, nullptr);
    CombatController& archer = Fighter(BattleTemplates::UnitTemplateName(Unit::Archer), true);
    archer.IniUnit({0, 0, 0}, {0, 0, 0}, nullptr);
    CombatController& mob = Fighter(BattleTemplates::MobTemplateName(Mob::OrcSpearman), false);
    mob.InitMob({1, 0, 0}, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
    // With their own battle behaviour switched off, the fighters do not attack by themselves, so
    // the experience below comes only from the explicit Attack calls.
    for (CombatController* f : {&swordsman, &archer, &mob})
        f->UnitMovementControl()->SetIsActiveInBattle(false);

    const UnitXPManager& experience = *hub.GetUnitXPManager();
    swordsman.Attack(mob);
    archer.Attack(mob);
    EXPECT_EQ(experience.GetCurrentXP(Unit::Swordsman), 3);
    EXPECT_EQ(experience.GetCurrentXP(Unit::Archer), 1);
    // Mobs earn nothing.
    mob.Attack(archer);
    EXPECT_EQ(experience.GetCurrentXP(Unit::Archer), 1);

    // Whatever the killed mobs drop reaches the wallet by itself 3.5 s after their death.
    std::map<Resource, int> before;
    // Taken before the killing hits, so that whatever the wallet gains later can be compared with
    // the drops alone.
    for (const Resource type : Enums::GetEnumValues<Resource>())
        before[type] = Amount(type);
    std::vector<CombatController*> mobs{&mob};
    // Drops are rolled by chance, so a single death could leave nothing to check. Twenty more mobs
    // make twenty-one deaths with the one above.
    for (int i = 0; i < 20; ++i) {
        mobs.push_back(&Fighter(BattleTemplates::MobTemplateName(Mob::OrcSpearman), false));
        mobs.back()->InitMob({2, 0, 0}, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
    }
    for (CombatController* m : mobs)
        m->ReceiveHit(1e6f);
    GameObject* pool = world.Find("MobDrop Pool");
    ASSERT_NE(pool, nullptr) << "twenty-one deaths drop something";
    std::map<Resource, int> dropped;
    // The drops must be read now, before any time passes: once they are collected they go back to
    // the pool and this search no longer finds them.
    for (const MobDrop* drop : pool->GetComponentsInChildren<MobDrop>()) {
        dropped[drop->DropType()] += drop->AmountDropped();
        // No buildings: a wood drop is (0 + 5) x 20, a stone drop (0 + 1) x 4.
        const int expected = drop->DropType() == Resource::Wood    ? 100
                             : drop->DropType() == Resource::Stone ? 4
                                                                   : -1;
        // The value -1 marks the types whose single amounts are not checked here. They still count
        // in the sums compared with the wallet at the end.
        if (expected > 0) {
            EXPECT_EQ(drop->AmountDropped(), expected);
        }
    }
    // Stops just short of the 3.5 s, when nothing may have been credited yet. The next 0.2 s bring
    // the total to 3.6 s, past the moment of collection.
    driver.Seconds(3.4);
    for (const Resource type : Enums::GetEnumValues<Resource>())
        EXPECT_EQ(Amount(type), before[type]);
    driver.Seconds(0.2);
    for (const Resource type : Enums::GetEnumValues<Resource>()) {
        // Reading a type that dropped nothing adds a zero to the map, so for such a type the check
        // demands an unchanged amount.
        EXPECT_EQ(Amount(type), before[type] + dropped[type]) << Enums::GetEnumName(type);
    }
    EXPECT_TRUE(pool->GetComponentsInChildren<MobDrop>().empty()) << "every drop went back to its pool";
}

TEST_F(BattleWithHubTest, AverageAttackPowerLeavesTemplesOutAndCountsEachBuildingsNextUnit) {
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    // With no buildings there is nothing to average, and the result must be a plain 0 rather than
    // a division by zero. A temple on its own has to give the same.
    EXPECT_EQ(hub.GetUnitsAverageAttackPower(), 0.0f);
    UpgradeableBuilding& temple = Building(Enums::BuildingType::Temple, Unit::Priest);
    hub.AddUnitBuilding(temple);
    EXPECT_EQ(hub.GetUnitsAverageAttackPower(), 0.0f);
    UpgradeableBuilding& barracks = Building(Enums::BuildingType::Barracks, Unit::Swordsman);  // Strength 10
    UpgradeableBuilding& stables = Building(Enums::BuildingType::Stables, Unit::Knight);       // Strength 20
    hub.AddUnitBuilding(barracks);
    hub.AddUnitBuilding(stables);
    // (10 + 20) / 2 = 15. If the temple's priest, also with strength 10, were counted, the result
    // would be 40 / 3, about 13.3.
    EXPECT_FLOAT_EQ(hub.GetUnitsAverageAttackPower(), 15.0f);
    EXPECT_FLOAT_EQ(
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Unit::Knight, &stables).GetCurrentStat(Stat::Health),
        200.0f);
}

TEST_F(BattleWithHubTest, SpentStatPointsRaiseTheNextUnitsHealthAndStrength) {
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    UnitXPManager& experience = *hub.GetUnitXPManager();
    experience.AddXp(Unit::Knight, 25);  // level 2: 3 points
    experience.SpendPoint(Unit::Knight, Stat::Health);
    experience.SpendPoint(Unit::Knight, Stat::Strength);
    // The first factor applies to strength and the second to health. They differ so that a mix-up
    // of the two would show.
    const PlayerUnitStatistics stats =
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Unit::Knight, 1.5f, 2.0f);
    // Points are added before the factor is applied: (200 + 15) x 2 = 430, whereas multiplying
    // first would give 415. Likewise strength is (20 + 5) x 1.5 = 37.5 and not 35.
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), (200.0f + 15.0f) * 2.0f);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Strength), (20.0f + 5.0f) * 1.5f);
}

}  // namespace
}  // namespace orc::game
