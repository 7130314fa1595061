// Battle costs on a level-sized field (200 x 200 m with rocks, walls and towers): one frame holding
// one fixed step of the fight (movement decisions, nearest targets, attacks, navigation, waves, and the
// frame's own updates), and the decision part alone, with the fighter index and with the plain scan of
// every tagged object in its place.
//
//   idle hour  2,400 soldiers after an hour of idle play, most of them standing: 2,160 wait around
//              the gathering area (the dispatch reaches only those within its radius), 240 are
//              dispatched and fight the 30 mobs of three camps
//   idle hour, all dispatched  the same 2,400 all sent into battle: every one of them chases one of
//              the 30 mobs for as long as it lives, so the crowd keeps most of them walking
//   clash N    N soldiers against N mobs, all fighting
//
// Fighters are made sturdy (a million health) so that the fight keeps its size while it is measured;
// each scene first runs a few seconds so that paths are found and the armies meet. Goals on one core:
// idle hour <= 2 ms a step, clash at 1,000 <= 5 ms a step, decisions at 1,000 at least 20x cheaper
// than with the scan.
//
// Measured in Release pinned to one core of the 15-core build machine while other builds ran (load
// 12 to 28), medians of three: idle hour 1.84 ms (66 agents walking); idle hour, all dispatched
// 12.1 ms (1,915 walking, most of it the navigation crowd); clash 100 / 500 / 1,000: 0.08 / 0.74 /
// 3.33 ms; decisions at clash 1,000: 1.08 ms with the index, 660 ms with the scan (about 600x);
// decisions of the idle hour: 0.51 ms against 637 ms.
// After the frame loop skipped hooks nobody overrides and the crowd got its own staggered step
// (medians of five, lighter load): idle hour 1.28 ms, all dispatched 7.0 to 8.3 ms (the crowd now
// about 2.5 ms of it; the rest is the fighters' decisions, physics and moving their transforms),
// clash 1,000: 2.18 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "bench/ClientFrame.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/nav/NavigationWorld.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/CombatController.h"
#include "game/battle/FighterIndex.h"
#include "game/battle/MobSpawnController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/UnitMovementControl.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/LootManager.h"

namespace orc::game {
namespace {

using Unit = Enums::UnitNames;
using Mob = Enums::EnemyUnitNames;
using Stat = Enums::UnitStatTypes;

constexpr float kField = 200.0f;
constexpr float kStep = 0.02f;

void InstallSturdyCatalogue() {
    if (GameResourcesDatabase::HasInstance())
        return;
    auto catalogue = std::make_unique<GameCatalogue>();
    auto set = [](UnitBaseStats& record, float range) {
        record.BaseStats[Stat::Health] = 1e6f;
        record.BaseStats[Stat::Strength] = 10.0f;
        record.BaseStats[Stat::AttackSpeed] = 1.2f;
        record.BaseStats[Stat::AttackRange] = range;
        record.BaseStats[Stat::AggroRange] = 12.0f;
    };
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        set(catalogue->playerUnitsBaseStats[unit], unit == Unit::Archer || unit == Unit::Mage ? 9.0f : 1.8f);
    }
    for (const Mob mob : Enums::GetEnumValues<Mob>())
        set(catalogue->enemyUnitsBaseStats[mob], 2.0f);
    GameResourcesDatabase::Install(std::make_unique<GameResourcesDatabase>(std::move(catalogue)));
}

// The field's ground and obstacles, as a level lays them out.
void BuildField(World& world) {
    GameObject& level = world.CreateObject("Level");
    GameObject& ground = world.CreateObject("Ground", &level.transform());
    ground.transform().SetPosition({kField / 2, 0.0f, kField / 2});
    ground.AddComponent<NavGround>(kField, kField);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(10.0f, kField - 10.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < 40; ++i) {
        const float x = coordinate(random), z = coordinate(random);
        // Keep the gathering area and the clash ground open.
        if (std::hypot(x - 100.0f, z - 60.0f) < 35.0f || std::hypot(x - 100.0f, z - 120.0f) < 30.0f)
            continue;
        GameObject& rock = world.CreateObject("Obstacle", &level.transform());
        rock.transform().SetPosition({x, 0.0f, z});
        rock.transform().SetEulerAngles({0.0f, 180.0f * unit(random), 0.0f});
        if (i % 3 == 0) {
            rock.AddComponent<NavObstacle>()->SetCircle(1.0f + 3.0f * unit(random));
        } else {
            rock.AddComponent<NavObstacle>()->SetBox(1.0f + 6.0f * unit(random), 0.5f + 2.0f * unit(random));
        }
    }
    if (!world.System<NavigationWorld>().BuildFrom(level))
        std::abort();
}

struct BattleScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<UnitMovementControl*> fighters;

    BattleScene() {
        RandomSource::Global().Seed(99);
        InstallSturdyCatalogue();
        LootManager::ResetClassStateForTests();
        BattleTemplates::Register(world->templates());
        BuildField(*world);
    }

    CombatController* SpawnUnit(Unit unit, Vec3 at) {
        auto* fighter =
            GetPooledInstance<CombatController>(TemplateRef{BattleTemplates::UnitTemplateName(unit)}, true);
        fighter->IniUnit(at, at, nullptr);
        return fighter;
    }

    void AddCamp(Vec3 at, int mobs) {
        GameObject& object = world->CreateObject("Camp");
        object.transform().SetPosition(at);
        auto* camp = object.AddComponent<MobSpawnController>();
        for (const Mob mob :
             {Mob::OrcSpearman, Mob::OrcHeavyInfantry, Mob::OrcArcher, Mob::OrcLightCavalry}) {
            camp->AddAvailableMob(TemplateRef{BattleTemplates::MobTemplateName(mob)});
        }
        camp->SetMobAmount(mobs, mobs);
        camp->SetSpawnRadius(std::sqrt(static_cast<float>(mobs)) * 1.5f);
        camp->SetRespawnTime(20.0f);
    }

    // Soldiers of every type, in a disc; the first `dispatched` are sent into battle, the others wait
    // where they stand.
    void AddArmy(int count, Vec3 centre, float radius, int dispatched = -1) {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto types = Enums::GetEnumValues<Unit>();
        for (int i = 0; i < count; ++i) {
            const float r = radius * std::sqrt(unit(random));
            const float a = 2.0f * std::numbers::pi_v<float> * unit(random);
            CombatController* unit = SpawnUnit(types[static_cast<std::size_t>(i) % types.size()],
                                               centre + Vec3{r * std::cos(a), 0.0f, r * std::sin(a)});
            if (dispatched < 0 || i < dispatched)
                unit->UnitMovementControl()->GoIntoBattle();
        }
    }

    void Settle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i)
            Step();
        for (UnitMovementControl* m : world->FindAll<UnitMovementControl>())
            fighters.push_back(m);
    }

    void Step() { world->Step(kStep); }

    // The decision part of one step: every fighter's choice of target and action.
    void Decide() {
        world->System<FighterIndex>().Invalidate();  // a fresh sample, as each step takes one
        for (UnitMovementControl* m : fighters)
            m->DecideThisStep();
    }

    void Report(benchmark::State& state) {
        state.counters["fighters"] = static_cast<double>(fighters.size());
        state.counters["walking"] = world->System<NavigationWorld>().Crowd()->WalkingAgentCount();
    }
};

std::unique_ptr<BattleScene> IdleHour(bool allDispatched) {
    auto scene = std::make_unique<BattleScene>();
    for (const Vec3 camp : {Vec3{40, 0, 170}, Vec3{100, 0, 180}, Vec3{160, 0, 170}})
        scene->AddCamp(camp, 10);
    scene->AddArmy(2400, {100, 0, 60}, 30.0f, allDispatched ? 2400 : 240);
    scene->Settle(12.0f);
    return scene;
}

std::unique_ptr<BattleScene> Clash(int n) {
    auto scene = std::make_unique<BattleScene>();
    const int camps = std::max(1, n / 50);
    for (int c = 0; c < camps; ++c) {
        const float x = 60.0f + 80.0f * (static_cast<float>(c) + 0.5f) / static_cast<float>(camps);
        scene->AddCamp({x, 0, 135}, n / camps);
    }
    scene->AddArmy(n, {100, 0, 105}, 10.0f + std::sqrt(static_cast<float>(n)), n);
    scene->Settle(6.0f);
    return scene;
}

void BM_BattleStep_IdleHour(benchmark::State& state) {
    auto scene = IdleHour(false);
    for (auto _ : state)
        scene->Step();
    scene->Report(state);
}
BENCHMARK(BM_BattleStep_IdleHour)->Unit(benchmark::kMillisecond);

void BM_BattleStep_IdleHour_AllDispatched(benchmark::State& state) {
    auto scene = IdleHour(true);
    for (auto _ : state)
        scene->Step();
    scene->Report(state);
}
BENCHMARK(BM_BattleStep_IdleHour_AllDispatched)->Unit(benchmark::kMillisecond);

void BM_BattleStep_Clash(benchmark::State& state) {
    auto scene = Clash(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene->Step();
    scene->Report(state);
}
BENCHMARK(BM_BattleStep_Clash)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void Decisions(benchmark::State& state, std::unique_ptr<BattleScene> scene, bool plainScan) {
    scene->world->System<FighterIndex>().SetUsePlainScan(plainScan);
    for (auto _ : state)
        scene->Decide();
    scene->Report(state);
}

void BM_BattleDecisions_IdleHour(benchmark::State& state) {
    Decisions(state, IdleHour(false), false);
}
BENCHMARK(BM_BattleDecisions_IdleHour)->Unit(benchmark::kMillisecond);

void BM_BattleDecisions_IdleHour_scan(benchmark::State& state) {
    Decisions(state, IdleHour(false), true);
}
BENCHMARK(BM_BattleDecisions_IdleHour_scan)->Unit(benchmark::kMillisecond);

void BM_BattleDecisions_Clash(benchmark::State& state) {
    Decisions(state, Clash(static_cast<int>(state.range(0))), false);
}
BENCHMARK(BM_BattleDecisions_Clash)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BattleDecisions_Clash_scan(benchmark::State& state) {
    Decisions(state, Clash(static_cast<int>(state.range(0))), true);
}
BENCHMARK(BM_BattleDecisions_Clash_scan)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The client's own work for one frame with the whole dispatched army in view, without the graphics
// driver (see ClientFrame). The battle steps between frames untimed, as the game moves on between
// two pictures.
void BM_ClientFrame_IdleHour_AllDispatched_Snapshot(benchmark::State& state) {
    auto scene = IdleHour(true);
    ClientFrame frame(*scene->world, 100.0f, 90.0f, 20.0f, 100.0f, 0.0f, 110.0f);
    for (auto _ : state) {
        state.PauseTiming();
        scene->Step();
        state.ResumeTiming();
        frame.Run();
    }
    scene->Report(state);
    state.counters["instances"] = static_cast<double>(frame.Instances());
    state.counters["sent"] = static_cast<double>(frame.InstancesSent());
    state.counters["bars"] = static_cast<double>(frame.BarsDrawn());
}
BENCHMARK(BM_ClientFrame_IdleHour_AllDispatched_Snapshot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orc::game
