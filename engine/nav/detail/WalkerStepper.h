#pragma once

#include <DetourObstacleAvoidance.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/nav/detail/ParkedAgentGrid.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct dtCrowdAgent;

namespace orc::nav_detail {

// Moves the walking agents of a Detour crowd by one step, in place of dtCrowd::update: topology
// repair, wall and neighbour lookup, steering along the corridor's corners, velocity sampling,
// integration, collision resolution and the move along the mesh. The agents stay in the Detour crowd,
// which serves as their store.
//
// Detour re-does every part for every walker every step; most of it changes little from one step to
// the next. Here the costly parts are staggered, each walker taking its turn by a phase of its own:
//  - velocity sampling runs every `kAvoidanceInterval` steps; in between the walker keeps the
//    sampled velocity's offset from its wish (turned and scaled with the wish), so it still follows
//    its corridor, brakes and turns every step. A walker with no neighbour and no wall in range has
//    nothing to avoid and takes its wish as is. Only a walker about to sample looks for neighbours
//    over the whole query range; the others look only for those they may touch.
//  - the corners (string-pulling along the corridor) are found every `kCornerInterval` steps, and
//    every step while the walker nears a corner before its end, or after its corridor changed. A
//    lone end needs no such care: a moving target moves it (NavCrowd), and reaching it is arriving.
// Neighbours come from a bucket grid rebuilt each step, the nearest ones within reach (Detour takes
// whichever 32 its hash grid yields first). Collisions are resolved every step against the current
// positions, and every move goes along the mesh, so no walker steps through an obstacle or settles
// onto another whatever the stagger. The walkers' order and phases fix every result: equal inputs
// give equal steps.
class WalkerStepper {
public:
    WalkerStepper();
    ~WalkerStepper();
    WalkerStepper(const WalkerStepper&) = delete;
    WalkerStepper& operator=(const WalkerStepper&) = delete;

    // `agentLimit` as given to the Detour crowd; the grid spans the mesh bounds.
    bool Init(const dtNavMesh& mesh, const dtQueryFilter& filter, int agentLimit, float maxAgentRadius,
              const dtObstacleAvoidanceParams& avoidance, float minX, float minZ, float maxX, float maxZ);

    // The Detour agent at `agentIndex` has just started walking: its first step samples anew and finds
    // its corners.
    void Admitted(int agentIndex);
    // The agent's corridor changed beyond its end: its corners are found again in the next step.
    void CorridorChanged(int agentIndex) { Memory(agentIndex).cornersStale = true; }

    // Advances the given walking agents (Detour agent indices, in a stable order) by `dt`.
    void Step(dtCrowd& crowd, std::span<const int> agentIndices, float dt);

private:
    static constexpr int kMaxNeighbours = 6;

    // Where a walker stands and how big it is, packed for the neighbour and collision passes.
    struct Body {
        float position[3];
        float radius;
        float height;
    };

    // What a walker keeps between steps.
    struct AgentMemory {
        float sampledWish[2] = {};    // the wish (x, z) the last sample was taken for
        float sampledChoice[2] = {};  // and the velocity it chose
        bool hasSample = false;
        bool cornersStale = true;
        std::uint8_t phase = 0;
    };
    AgentMemory& Memory(int agentIndex) { return memory_[static_cast<std::size_t>(agentIndex)]; }

    void Gather(dtCrowd& crowd, std::span<const int> agentIndices, float dt);
    void SortByAgentIndex();
    void OptimizeTopology();
    void FindNeighbours(int k);
    void RefreshCorners(int k, float dt);
    void Steer(int k);
    void PlanVelocity(int k);
    void Integrate(int k, float dt);
    void ResolveCollisions();
    void MoveAlongMesh(int k);

    bool Due(const AgentMemory& memory, int interval) const;

    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidanceQuery_;
    const dtQueryFilter* filter_ = nullptr;
    dtObstacleAvoidanceParams avoidance_{};
    ParkedAgentGrid grid_;
    float maxAgentRadius_ = 1.0f;
    std::vector<AgentMemory> memory_;
    std::uint32_t stepCount_ = 0;
    std::uint32_t admittedCount_ = 0;

    // This step's walkers, in the order given.
    std::vector<dtCrowdAgent*> agents_;
    std::vector<int> agentIndices_;
    std::vector<char> sampling_;      // samples its velocity this step
    std::vector<int> inAgentOrder_;   // this step's walkers by Detour agent index
    std::vector<int> walkerOfAgent_;  // scratch for the sort, by agent index: -1 between steps
    std::vector<std::array<int, kMaxNeighbours>> neighbours_;
    std::vector<int> neighbourCounts_;
    std::vector<std::pair<float, int>> candidates_;  // scratch: squared distance, walker
    std::vector<Body> bodies_;
    std::vector<std::array<float, 3>> displacements_;
};

}  // namespace orc::nav_detail
