// The library the game's crowd is built on, measured on the same ground: Detour's own dtCrowd::update
// on the mesh of bench/NavBench.cpp (the same tile, set up from the same packed bytes), with the
// agent settings the game's crowd gives Detour (radius 0.5, height 2, 10 m/s, 8 m/s², neighbour range
// of six radii, the low avoidance preset, turn anticipation and topology repair), in the same three
// situations as BM_CrowdUpdate_Moving/500, BM_CrowdUpdate_Moving/2000 and
// BM_CrowdUpdate_2000_90pct_standing. Each run thus shows how far the game's crowd step is from the
// plain library step: divide the detour_baseline time by the game's.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/detail/NavCrowdTuning.h"

namespace {

using namespace orc;

constexpr float kFieldSize = 200.0f;
constexpr float kStep = 0.02f;
constexpr float kGatheringX = 100.0f, kGatheringZ = 100.0f, kGatheringRadius = 25.0f;

// The level of bench/NavBench.cpp, drawn with the same seed.
NavMeshInput LevelInput() {
    // Both levels come out alike only while the random draws keep this order: x and z for each
    // try, then the size and angle values once a place is accepted. A rejected place still uses up
    // two draws.
    NavMeshInput input;
    input.groundRects.push_back({0.0f, 0.0f, kFieldSize, kFieldSize, 0.0f});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(5.0f, kFieldSize - 5.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Tests the obstacle's centre, not its edge: the centre must lie more than 33 m from the
    // middle, so the extra 8 m leaves room for its extent.
    auto outsideGathering = [&](float x, float z) {
        return std::hypot(x - kGatheringX, z - kGatheringZ) > kGatheringRadius + 8.0f;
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
        if (outsideGathering(x, z))
            input.circles.push_back({{x, 0.0f, z}, 1.0f + 3.0f * unit(random), {}});
    }
    return input;
}

// Detour's objects come from its own allocator, so they must go back through the matching dtFree
// function; a plain delete would not match.
struct MeshDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Built on first use and then shared by every army. Armies are locals of a run, so they are gone
// before this static mesh is destroyed at exit.
dtNavMesh& DetourLevel() {
    static std::unique_ptr<dtNavMesh, MeshDeleter> mesh = [] {
        NavMeshBuildResult built = NavMeshBuilder::Build(LevelInput());
        if (!built) {
            Log::Error(built.error);
            std::abort();
        }
        // DT_TILE_FREE_DATA makes the mesh own the buffer and release it with dtFree. It therefore
        // needs its own dtAlloc copy, since the build result's bytes die with this lambda.
        auto* data = static_cast<unsigned char*>(dtAlloc(built.tileData.size(), DT_ALLOC_PERM));
        std::memcpy(data, built.tileData.data(), built.tileData.size());
        std::unique_ptr<dtNavMesh, MeshDeleter> detour(dtAllocNavMesh());
        if (dtStatusFailed(detour->init(data, static_cast<int>(built.tileData.size()), DT_TILE_FREE_DATA)))
            std::abort();
        return detour;
    }();
    return *mesh;
}

// Sets up query, crowd, filter and avoidance preset before adding agents, because placing an agent
// needs the query and filter. Each Step then advances the crowd and gives new targets to walkers
// that have arrived or have none.
class DetourArmy {
public:
    DetourArmy(int walking, int waiting) {
        query_.reset(dtAllocNavMeshQuery());
        crowd_.reset(dtAllocCrowd());
        // The crowd has room for 2,600 agents, and Add aborts once it is full, so larger runs need
        // a larger number here.
        if (dtStatusFailed(query_->init(&DetourLevel(), 4096)) || !crowd_->init(2600, 1.0f, &DetourLevel()))
            std::abort();
        // Two filters need the same flags: this one serves the class's own nearest-point lookups,
        // while the crowd's filter 0 steers its agents.
        filter_.setIncludeFlags(kNavWalkable);
        crowd_->getEditableFilter(0)->setIncludeFlags(kNavWalkable);
        const dtObstacleAvoidanceParams avoidance = nav_detail::AvoidancePreset(NavAvoidanceQuality::Low);
        crowd_->setObstacleAvoidanceParams(0, &avoidance);
        std::uniform_real_distribution<float> angle(0.0f, 2.0f * std::numbers::pi_v<float>);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < waiting; ++i) {
            // The square root spreads soldiers evenly over the disc: a draw of 0.25 gives 12.5 m,
            // and that inner circle holds a quarter of the area.
            const float r = kGatheringRadius * std::sqrt(unit(random_)), a = angle(random_);
            Add(Nearest({kGatheringX + r * std::cos(a), 0.0f, kGatheringZ + r * std::sin(a)}));
        }
        for (int i = 0; i < walking; ++i) {
            walkers_.push_back(Add(RandomGround()));
            // Send writes into this slot, so it must exist first; targets_ and walkers_ share
            // their indices.
            targets_.emplace_back();
            Send(walkers_.size() - 1);
        }
        // Runs two simulated seconds (100 x 0.02 s) before the caller starts timing.
        for (int i = 0; i < 100; ++i)
            Step();
    }

    void Step() {
        crowd_->update(kStep, nullptr);
        for (std::size_t i = 0; i < walkers_.size(); ++i) {
            const dtCrowdAgent* agent = crowd_->getAgent(walkers_[i]);
            const bool failed = agent->targetState == DT_CROWDAGENT_TARGET_FAILED ||
                                agent->targetState == DT_CROWDAGENT_TARGET_NONE;
            const float dx = agent->npos[0] - targets_[i].point[0];
            const float dz = agent->npos[2] - targets_[i].point[2];
            // Arrival means within 0.5 m on the ground plane, compared as squares: offsets of 0.3
            // and 0.3 give 0.18, which is below 0.25. A walker whose path is still being worked
            // out is in neither state and is left alone.
            if (failed || (agent->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < 0.25f))
                Send(i);
        }
    }

    int WalkingCount() const {
        int count = 0;
        for (const int index : walkers_) {
            const dtCrowdAgent* agent = crowd_->getAgent(index);
            // The limit is a squared speed, so a walker counts from just above 0.01 m/s. Standing
            // soldiers are not in walkers_ and never count.
            count += agent->vel[0] * agent->vel[0] + agent->vel[2] * agent->vel[2] > 1e-4f ? 1 : 0;
        }
        return count;
    }
    int AgentCount() const { return agents_; }

private:
    struct Point {
        dtPolyRef poly = 0;
        float point[3] = {};
    };

    // Searches 3 m each way from the position. A poly of 0 means that no walkable polygon was
    // found.
    Point Nearest(const float (&at)[3]) const {
        const float extents[3] = {3.0f, 3.0f, 3.0f};
        Point p;
        query_->findNearestPoly(at, extents, &filter_, &p.poly, p.point);
        return p;
    }

    Point RandomGround() {
        std::uniform_real_distribution<float> coordinate(2.0f, kFieldSize - 2.0f);
        // Draws again whenever a position has no mesh nearby, so callers always get a usable
        // polygon.
        for (;;) {
            const Point p = Nearest({coordinate(random_), 0.0f, coordinate(random_)});
            if (p.poly != 0)
                return p;
        }
    }

    int Add(const Point& at) {
        // Zeroed parameters leave the filter and avoidance types at 0, the two slots the
        // constructor fills.
        dtCrowdAgentParams params{};
        params.radius = 0.5f;
        params.height = 2.0f;
        params.maxAcceleration = 8.0f;
        params.maxSpeed = 10.0f;
        params.collisionQueryRange = params.radius * 6.0f;
        params.pathOptimizationRange = params.radius * nav_detail::kPathOptimizationRangeInRadii;
        params.separationWeight = nav_detail::kSeparationWeight;
        params.updateFlags = nav_detail::UpdateFlags(NavAvoidanceQuality::Low);
        const int index = crowd_->addAgent(at.point, &params);
        if (index < 0)
            std::abort();
        ++agents_;
        return index;
    }

    void Send(std::size_t walker) {
        targets_[walker] = RandomGround();
        // This only files the request; the path is worked out during later crowd updates.
        crowd_->requestMoveTarget(walkers_[walker], targets_[walker].poly, targets_[walker].point);
    }

    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    dtQueryFilter filter_;
    std::vector<int> walkers_;
    std::vector<Point> targets_;
    std::mt19937 random_{11};
    int agents_ = 0;
};

// The army is built and warmed up outside the timed loop. Each timed iteration covers one step,
// its new targets and the walking count, and the counter reports the mean: 400 and 420 over two
// iterations give 410.
void Run(benchmark::State& state, int walking, int waiting) {
    DetourArmy army(walking, waiting);
    double walkingSum = 0.0;
    for (auto _ : state) {
        army.Step();
        walkingSum += army.WalkingCount();
    }
    state.counters["walking"] = walkingSum / static_cast<double>(state.iterations());
    state.counters["agents"] = army.AgentCount();
}

void BM_CrowdUpdate_Moving_detour_baseline(benchmark::State& state) {
    Run(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_CrowdUpdate_Moving_detour_baseline)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate_2000_90pct_standing_detour_baseline(benchmark::State& state) {
    // 200 walkers and 1,800 standing soldiers make up the 90 percent.
    Run(state, 200, 1800);
}
BENCHMARK(BM_CrowdUpdate_2000_90pct_standing_detour_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
