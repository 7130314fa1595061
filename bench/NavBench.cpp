// Navigation costs on a level-like field: 200 x 200 m of ground with rocks, walls and towers, and a
// gathering area of 25 m radius in the middle where standing soldiers wait. One crowd step is one
// fixed step of 0.02 s; the game's goal is 2 ms per step for 2,000 agents, most of them standing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

using namespace orc;

constexpr float kFieldSize = 200.0f;
constexpr float kStep = 0.02f;
const NavVec3 kGatheringPoint{100.0f, 0.0f, 100.0f};
constexpr float kGatheringRadius = 25.0f;

NavMeshInput LevelInput() {
    NavMeshInput input;
    input.groundRects.push_back({0.0f, 0.0f, kFieldSize, kFieldSize, 0.0f});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(5.0f, kFieldSize - 5.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto outsideGathering = [&](float x, float z) {
        return HorizontalDistance({x, 0.0f, z}, kGatheringPoint) > kGatheringRadius + 8.0f;
    };
    while (input.boxes.size() < 30) {
        const float x = coordinate(random), z = coordinate(random);
        if (outsideGathering(x, z)) {
            input.boxes.push_back({{x, 0.0f, z},
                                   1.0f + 6.0f * unit(random),
                                   0.5f + 2.0f * unit(random),
                                   std::numbers::pi_v<float> * unit(random),
                                   {}});
        }
    }
    while (input.circles.size() < 15) {
        const float x = coordinate(random), z = coordinate(random);
        if (outsideGathering(x, z)) {
            input.circles.push_back({{x, 0.0f, z}, 1.0f + 3.0f * unit(random), {}});
        }
    }
    return input;
}

NavMesh& Level() {
    static std::unique_ptr<NavMesh> mesh = [] {
        NavMeshBuildResult result = NavMeshBuilder::Build(LevelInput());
        if (!result) {
            Log::Error(result.error);
            std::abort();
        }
        return std::move(result.mesh);
    }();
    return *mesh;
}

NavVec3 RandomGround(std::mt19937& random) {
    std::uniform_real_distribution<float> coordinate(2.0f, kFieldSize - 2.0f);
    for (;;) {
        if (auto point = Level().FindNearestPoint({coordinate(random), 0.0f, coordinate(random)}, 3.0f)) {
            return *point;
        }
    }
}

// The game's soldiers: speed 10, acceleration 8, radius 0.5.
NavAgentParams Soldier() {
    NavAgentParams params;
    params.speed = 10.0f;
    params.acceleration = 8.0f;
    return params;
}

struct Army {
    std::unique_ptr<NavCrowd> crowd;
    std::vector<NavAgentId> walkers;
    std::vector<NavAgentId> standing;
    std::mt19937 random{11};

    // Walkers cross the field to random places and get a new one on arrival, so they all keep
    // walking; standing soldiers wait in the gathering area.
    Army(int walking, int waiting) : crowd(NavCrowd::Create(Level())) {
        RandomSource::Global().Seed(3);
        for (int i = 0; i < waiting; ++i) {
            const auto at =
                Level().RandomPointAround(kGatheringPoint, kGatheringRadius, RandomSource::Global());
            standing.push_back(crowd->Add(*at, Soldier()));
        }
        for (int i = 0; i < walking; ++i) {
            walkers.push_back(crowd->Add(RandomGround(random), Soldier()));
            crowd->SetDestination(walkers.back(), RandomGround(random));
        }
        // Let the first paths come in and the walkers get going.
        for (int i = 0; i < 100; ++i) {
            Step();
        }
    }

    void Step() {
        crowd->Update(kStep);
        for (const NavAgentId id : walkers) {
            if (!crowd->IsWalking(id) && !crowd->PathPending(id)) {
                crowd->SetDestination(id, RandomGround(random));
            }
        }
    }
};

void BM_NavMeshBuild(benchmark::State& state) {
    const NavMeshInput input = LevelInput();
    int polygons = 0;
    for (auto _ : state) {
        NavMeshBuildResult result = NavMeshBuilder::Build(input);
        polygons = result.stats.polygonCount;
        benchmark::DoNotOptimize(result.mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void ReportWalking(benchmark::State& state, const Army& army, double walkingSum) {
    state.counters["walking"] = walkingSum / static_cast<double>(state.iterations());
    state.counters["agents"] = army.crowd->AgentCount();
}

void BM_CrowdUpdate_Moving(benchmark::State& state) {
    Army army(static_cast<int>(state.range(0)), 0);
    double walkingSum = 0.0;
    for (auto _ : state) {
        army.Step();
        walkingSum += army.crowd->WalkingAgentCount();
    }
    ReportWalking(state, army, walkingSum);
}
BENCHMARK(BM_CrowdUpdate_Moving)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate_2000_90pct_standing(benchmark::State& state) {
    Army army(200, 1800);
    double walkingSum = 0.0;
    for (auto _ : state) {
        army.Step();
        walkingSum += army.crowd->WalkingAgentCount();
    }
    ReportWalking(state, army, walkingSum);
}
BENCHMARK(BM_CrowdUpdate_2000_90pct_standing)->Unit(benchmark::kMillisecond);

// Dispatched soldiers chase their target every fixed step: a new destination for every agent every
// step, here a point circling ahead of each one.
void BM_CrowdUpdate_Chasing(benchmark::State& state) {
    Army army(static_cast<int>(state.range(0)), 0);
    std::vector<NavVec3> targets;
    for (const NavAgentId id : army.walkers) {
        targets.push_back(army.crowd->Position(id));
    }
    float time = 0.0f;
    double walkingSum = 0.0;
    for (auto _ : state) {
        time += kStep;
        for (std::size_t i = 0; i < army.walkers.size(); ++i) {
            const float angle = 0.5f * time + static_cast<float>(i);
            const NavVec3 target = targets[i] + NavVec3{8.0f * std::cos(angle), 0.0f, 8.0f * std::sin(angle)};
            army.crowd->SetDestination(army.walkers[i], target);
        }
        army.crowd->Update(kStep);
        walkingSum += army.crowd->WalkingAgentCount();
    }
    ReportWalking(state, army, walkingSum);
}
BENCHMARK(BM_CrowdUpdate_Chasing)->Arg(2000)->Unit(benchmark::kMillisecond);

// A dispatched army: everyone leaves the gathering area together for one of three camps on the far
// side, presses round it, and whoever stops (arrived, or held off by those already there) turns back
// to the gathering area and out again, so the dense march and the crowding at the ends go on.
void BM_CrowdUpdate_ArmyToCamps(benchmark::State& state) {
    Army army(0, static_cast<int>(state.range(0)));
    const NavVec3 camps[] = {{40.0f, 0.0f, 180.0f}, {100.0f, 0.0f, 190.0f}, {160.0f, 0.0f, 180.0f}};
    std::vector<bool> outward(army.standing.size(), true);
    for (std::size_t i = 0; i < army.standing.size(); ++i) {
        army.crowd->SetDestination(army.standing[i], camps[i % 3]);
    }
    auto step = [&] {
        army.crowd->Update(kStep);
        for (std::size_t i = 0; i < army.standing.size(); ++i) {
            const NavAgentId id = army.standing[i];
            if (army.crowd->IsWalking(id) || army.crowd->PathPending(id)) {
                continue;
            }
            outward[i] = !outward[i];
            const NavVec3 back =
                *Level().RandomPointAround(kGatheringPoint, kGatheringRadius, RandomSource::Global());
            army.crowd->SetDestination(id, outward[i] ? camps[i % 3] : back);
        }
    };
    for (int i = 0; i < 500; ++i) {
        step();  // out of the gathering area and on the way
    }
    double walkingSum = 0.0;
    for (auto _ : state) {
        step();
        walkingSum += army.crowd->WalkingAgentCount();
    }
    ReportWalking(state, army, walkingSum);
}
BENCHMARK(BM_CrowdUpdate_ArmyToCamps)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
