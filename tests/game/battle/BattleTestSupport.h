/*
 * Gives battle tests a flat walkable field, a catalogue of plain stats and fighters taken from the
 * pools. BattleField's SetUp seeds the shared random source, registers the templates and builds
 * the navigation, and SpawnUnit and SpawnMob rely on that work. A test that needs other stats
 * writes them into the catalogue before it spawns the fighter.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/nav/NavigationWorld.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/CombatController.h"
#include "game/battle/ObjectPool.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/LootManager.h"
#include "tests/support/ScopedCatalogue.h"

namespace orc::game::battle_test {

using Stat = Enums::UnitStatTypes;
using Unit = Enums::UnitNames;
using Mob = Enums::EnemyUnitNames;

// Filled from a braced list, so the order of the fields matters. In {100, 10, 0.5f, 2, 10} the
// third number is the time between attacks: half a second, not half an attack per second.
struct StatLine {
    float health, strength, attackSpeed, attackRange, aggroRange;
};

// Sets these five entries and leaves any others in the record as they are, so it can also be used
// to change a catalogue that is already filled.
inline void SetBaseStats(UnitBaseStats& record, const StatLine& line) {
    record.BaseStats[Stat::Health] = line.health;
    record.BaseStats[Stat::Strength] = line.strength;
    record.BaseStats[Stat::AttackSpeed] = line.attackSpeed;
    record.BaseStats[Stat::AttackRange] = line.attackRange;
    record.BaseStats[Stat::AggroRange] = line.aggroRange;
}

// Every unit and mob type with round numbers, level 1 with its difficulty record.
inline std::unique_ptr<GameCatalogue> BattleCatalogue() {
    auto catalogue = std::make_unique<GameCatalogue>();
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        SetBaseStats(catalogue->playerUnitsBaseStats[unit], {100.0f, 10.0f, 1.0f, 2.0f, 10.0f});
    }
    for (const Mob mob : Enums::GetEnumValues<Mob>()) {
        SetBaseStats(catalogue->enemyUnitsBaseStats[mob], {100.0f, 10.0f, 1.0f, 2.0f, 10.0f});
    }
    catalogue->levelDataDictionary[1].startWood = 450;
    catalogue->levelDataDictionary[1].startStone = 120;
    catalogue->levelDifficultyData[1].mobsPowerMuiltpliers[Enums::LevelDifficulty::Normal] = 1.0f;
    return catalogue;
}

using ScopedCatalogue = orc::game::testing::BasicScopedCatalogue<&BattleCatalogue>;

// A 120 x 120 m field with the battle's templates, walkable everywhere.
class BattleField : public ::testing::Test {
protected:
    void SetUp() override {
        // The source is shared by the whole process. A fixed seed makes the rolls repeat from run
        // to run, and TearDown takes it away so that later tests do not inherit it.
        RandomSource::Global().Seed(17);
        LootManager::ResetClassStateForTests();
        BattleTemplates::Register(world.templates());
        level = &world.CreateObject("Level");
        GameObject& ground = world.CreateObject("Ground", &level->transform());
        ground.transform().SetPosition({60.0f, 0.0f, 60.0f});
        ground.AddComponent<NavGround>(120.0f, 120.0f);
        // The navigation is built from the level's objects, so the ground has to be a child of the
        // level before this call. A failed assertion here makes the test framework skip the test
        // body.
        ASSERT_TRUE(world.System<NavigationWorld>().BuildFrom(*level));
    }
    void TearDown() override { RandomSource::Global().Unseed(); }

    CombatController& SpawnUnit(Unit unit, Vec3 at, Vec3 walkTo) {
        auto* fighter =
            GetPooledInstance<CombatController>(TemplateRef{BattleTemplates::UnitTemplateName(unit)}, true);
        EXPECT_NE(fighter, nullptr);
        fighter->IniUnit(at, walkTo, nullptr);
        return *fighter;
    }
    // Using the spawn point as the destination gives the unit no way to walk.
    CombatController& SpawnUnit(Unit unit, Vec3 at) { return SpawnUnit(unit, at, at); }

    CombatController& SpawnMob(Mob mob, Vec3 at, MobSpawnController* camp = nullptr,
                               CombatController::DeathHandler onDie = {}) {
        auto* fighter =
            GetPooledInstance<CombatController>(TemplateRef{BattleTemplates::MobTemplateName(mob)}, false);
        EXPECT_NE(fighter, nullptr);
        fighter->InitMob(at, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), camp, std::move(onDie));
        return *fighter;
    }

    // Declared before the world so that the records exist while the world is built and until it
    // has been destroyed.
    ScopedCatalogue catalogue;
    ScopedLogCapture log;
    World world;
    FrameDriver frames{world};
    GameObject* level = nullptr;
};

}  // namespace orc::game::battle_test
