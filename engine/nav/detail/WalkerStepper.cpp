#include "engine/nav/detail/WalkerStepper.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/detail/NavCrowdTuning.h"
#include "engine/nav/detail/WalkerPrefetch.h"

namespace orc::nav_detail {

namespace {

// Local searches only (walls nearby, topology repair over a few polygons).
constexpr int kQueryNodes = 512;
// A walker's wall lookup keeps at most eight segments.
constexpr int kMaxWallSegments = 8;
// Phases run over a common multiple of the intervals so that every interval's turns spread evenly.
constexpr std::uint32_t kPhaseCycle = 8;
static_assert(kPhaseCycle % kAvoidanceInterval == 0 && kPhaseCycle % kCornerInterval == 0);

void FreeQuery(dtNavMeshQuery* query) {
    dtFreeNavMeshQuery(query);
}
void FreeAvoidance(dtObstacleAvoidanceQuery* query) {
    dtFreeObstacleAvoidanceQuery(query);
}

bool EndInSight(const dtCrowdAgent& agent) {
    return agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
}

}  // namespace

WalkerStepper::WalkerStepper() : query_(nullptr, FreeQuery), avoidanceQuery_(nullptr, FreeAvoidance) {}

WalkerStepper::~WalkerStepper() = default;

bool WalkerStepper::Init(const dtNavMesh& mesh, const dtQueryFilter& filter, int agentLimit,
                         float maxAgentRadius, const dtObstacleAvoidanceParams& avoidance, float minX,
                         float minZ, float maxX, float maxZ) {
    query_.reset(dtAllocNavMeshQuery());
    if (!query_ || dtStatusFailed(query_->init(&mesh, kQueryNodes))) {
        return false;
    }
    avoidanceQuery_.reset(dtAllocObstacleAvoidanceQuery());
    if (!avoidanceQuery_ || !avoidanceQuery_->init(kMaxNeighbours, kMaxWallSegments)) {
        return false;
    }
    filter_ = &filter;
    avoidance_ = avoidance;
    maxAgentRadius_ = maxAgentRadius;
    grid_.Reset(minX, minZ, maxX, maxZ, 2.0f * maxAgentRadius);
    memory_.assign(static_cast<std::size_t>(agentLimit), AgentMemory{});
    walkerOfAgent_.assign(static_cast<std::size_t>(agentLimit), -1);
    const auto reserve = static_cast<std::size_t>(agentLimit);
    agents_.reserve(reserve);
    agentIndices_.reserve(reserve);
    neighbours_.reserve(reserve);
    neighbourCounts_.reserve(reserve);
    bodies_.reserve(reserve);
    inAgentOrder_.reserve(reserve);
    displacements_.reserve(reserve);
    return true;
}

void WalkerStepper::Admitted(int agentIndex) {
    AgentMemory& memory = Memory(agentIndex);
    memory = AgentMemory{};
    memory.phase = static_cast<std::uint8_t>(admittedCount_++ % kPhaseCycle);
}

bool WalkerStepper::Due(const AgentMemory& memory, int interval) const {
    return (stepCount_ + memory.phase) % static_cast<std::uint32_t>(interval) == 0;
}

void WalkerStepper::Step(dtCrowd& crowd, std::span<const int> agentIndices, float dt) {
    ++stepCount_;
    Gather(crowd, agentIndices, dt);
    if (agents_.empty()) {
        return;
    }
    OptimizeTopology();

    grid_.Begin();
    for (std::size_t k = 0; k < bodies_.size(); ++k) {
        grid_.Add(static_cast<int>(k), bodies_[k].position[0], bodies_[k].position[2]);
    }
    grid_.Finish();
    // Neighbours, corners and wishes depend on this walker and the positions alone, and so does the
    // move along the mesh: those passes take the walkers in the order of Detour's agent array.
    // Its agents are large and the walkers' own order is scattered over it; going up the array lets
    // the processor fetch them ahead instead of waiting for each.
    SortByAgentIndex();
    for (const int k : inAgentOrder_) {
        FindNeighbours(k);
        RefreshCorners(k, dt);
        Steer(k);
    }
    // Every wish is known before anyone plans around its neighbours' wishes. Planning reads the
    // velocities of the neighbours integrated before it: the walkers' own order decides.
    const int count = static_cast<int>(agents_.size());
    for (int k = 0; k < count; ++k) {
        if (k + kWalkerLookAhead < agents_.size()) {
            PrefetchWalker(agents_[k + kWalkerLookAhead]);
        }
        PlanVelocity(k);
        Integrate(k, dt);
    }
    ResolveCollisions();
    for (const int k : inAgentOrder_) {
        MoveAlongMesh(k);
    }
}

void WalkerStepper::SortByAgentIndex() {
    // A bucket pass over the agent array: every agent index appears once.
    for (std::size_t k = 0; k < agentIndices_.size(); ++k) {
        walkerOfAgent_[static_cast<std::size_t>(agentIndices_[k])] = static_cast<int>(k);
    }
    inAgentOrder_.clear();
    for (int& walker : walkerOfAgent_) {
        if (walker >= 0) {
            inAgentOrder_.push_back(walker);
            walker = -1;
        }
    }
}

void WalkerStepper::Gather(dtCrowd& crowd, std::span<const int> agentIndices, float dt) {
    agents_.clear();
    agentIndices_.clear();
    bodies_.clear();
    for (std::size_t i = 0; i < agentIndices.size(); ++i) {
        if (i + kWalkerLookAhead < agentIndices.size()) {
            PrefetchWalker(crowd.getAgent(agentIndices[i + kWalkerLookAhead]));
        }
        const int index = agentIndices[i];
        dtCrowdAgent* agent = crowd.getEditableAgent(index);
        if (agent == nullptr || !agent->active || agent->state != DT_CROWDAGENT_STATE_WALKING) {
            continue;
        }
        agents_.push_back(agent);
        agentIndices_.push_back(index);
        bodies_.push_back(
            {{agent->npos[0], agent->npos[1], agent->npos[2]}, agent->params.radius, agent->params.height});
        if (agent->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) {
            agent->topologyOptTime += dt;
        }
    }
    sampling_.clear();
    for (std::size_t k = 0; k < agents_.size(); ++k) {
        const AgentMemory& memory = Memory(agentIndices_[k]);
        sampling_.push_back((agents_[k]->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) != 0 &&
                            (!memory.hasSample || Due(memory, kAvoidanceInterval)));
    }
    neighbours_.resize(agents_.size());
    candidates_.resize(agents_.size());
    neighbourCounts_.assign(agents_.size(), 0);
    displacements_.resize(agents_.size());
}

void WalkerStepper::OptimizeTopology() {
    // The one walker that has waited longest, as Detour does: the repair searches a few polygons.
    int chosen = -1;
    for (std::size_t k = 0; k < agents_.size(); ++k) {
        const dtCrowdAgent& agent = *agents_[k];
        if ((agent.params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) == 0 ||
            agent.targetState != DT_CROWDAGENT_TARGET_VALID ||
            agent.topologyOptTime < kTopologyOptimizeSeconds) {
            continue;
        }
        if (chosen < 0 ||
            agent.topologyOptTime > agents_[static_cast<std::size_t>(chosen)]->topologyOptTime) {
            chosen = static_cast<int>(k);
        }
    }
    if (chosen >= 0) {
        dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(chosen)];
        agent.corridor.optimizePathTopology(query_.get(), filter_);
        agent.topologyOptTime = 0.0f;
        Memory(agentIndices_[static_cast<std::size_t>(chosen)]).cornersStale = true;
    }
}

void WalkerStepper::FindNeighbours(int k) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(k)];
    const Body& self = bodies_[static_cast<std::size_t>(k)];
    const float range = agent.params.collisionQueryRange;

    const float refresh = range * kBoundaryRefreshInRanges;
    if (dtVdist2DSqr(self.position, agent.boundary.getCenter()) > refresh * refresh) {
        agent.boundary.update(agent.corridor.getFirstPoly(), self.position, range, query_.get(), filter_);
    }

    // The nearest few, nearest first: over the whole range for a walker about to sample its
    // velocity, otherwise only those it may touch, for the collision pass. Candidates are noted
    // without branching on their distance, then the nearest picked from the few that are in reach.
    const float reach =
        sampling_[static_cast<std::size_t>(k)] ? range : std::min(range, self.radius + maxAgentRadius_);
    const float reachSquared = reach * reach;
    std::size_t inReach = 0;
    grid_.ForEachNear(self.position[0], self.position[2], reach, [&](int other) {
        const Body& body = bodies_[static_cast<std::size_t>(other)];
        const float dx = self.position[0] - body.position[0];
        const float dz = self.position[2] - body.position[2];
        const float distanceSquared = dx * dx + dz * dz;
        const bool keep =
            (distanceSquared <= reachSquared) & (other != k) &
            (std::abs(self.position[1] - body.position[1]) < 0.5f * (self.height + body.height));
        candidates_[inReach] = {distanceSquared, other};
        inReach += keep ? 1u : 0u;
    });
    std::array<int, kMaxNeighbours>& found = neighbours_[static_cast<std::size_t>(k)];
    std::array<float, kMaxNeighbours> distances{};
    int count = 0;
    for (std::size_t c = 0; c < inReach; ++c) {
        const auto [distanceSquared, other] = candidates_[c];
        if (count == kMaxNeighbours && distanceSquared >= distances[kMaxNeighbours - 1]) {
            continue;
        }
        int at = std::min(count, kMaxNeighbours - 1);
        while (at > 0 && distances[static_cast<std::size_t>(at - 1)] > distanceSquared) {
            distances[static_cast<std::size_t>(at)] = distances[static_cast<std::size_t>(at - 1)];
            found[static_cast<std::size_t>(at)] = found[static_cast<std::size_t>(at - 1)];
            --at;
        }
        distances[static_cast<std::size_t>(at)] = distanceSquared;
        found[static_cast<std::size_t>(at)] = other;
        count = std::min(count + 1, kMaxNeighbours);
    }
    neighbourCounts_[static_cast<std::size_t>(k)] = count;
}

void WalkerStepper::RefreshCorners(int k, float dt) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(k)];
    AgentMemory& memory = Memory(agentIndices_[static_cast<std::size_t>(k)]);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID) {
        agent.ncorners = 0;
        return;
    }
    bool refresh = memory.cornersStale || agent.ncorners == 0 || Due(memory, kCornerInterval);
    if (!refresh && !(agent.ncorners == 1 && EndInSight(agent))) {
        // Near a corner the corners must follow every step: a passed corner would pull the walker
        // back. (The end alone needs no such care: it moves with the target, and reaching it is
        // arriving.) Near the end braking and arrival read the corners too.
        const float travel = agent.params.maxSpeed * dt * static_cast<float>(kCornerInterval);
        float reach = travel + kCornerRefreshInRadii * agent.params.radius;
        if (EndInSight(agent)) {
            reach += kFinalApproachInRadii * agent.params.radius;
        }
        refresh = dtVdist2DSqr(agent.npos, agent.cornerVerts) < reach * reach;
    }
    if (refresh) {
        agent.ncorners = agent.corridor.findCorners(agent.cornerVerts, agent.cornerFlags, agent.cornerPolys,
                                                    DT_CROWDAGENT_MAX_CORNERS, query_.get(), filter_);
        memory.cornersStale = false;
    }
}

void WalkerStepper::Steer(int k) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(k)];
    float wish[3] = {0.0f, 0.0f, 0.0f};
    agent.desiredSpeed = agent.params.maxSpeed;
    if (agent.targetState == DT_CROWDAGENT_TARGET_VALID && agent.ncorners > 0) {
        const float* next = &agent.cornerVerts[0];
        float direction[3] = {next[0] - agent.npos[0], 0.0f, next[2] - agent.npos[2]};
        if ((agent.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) && agent.ncorners > 1) {
            // Aim inside the turn: away from the corner after next by half the way to the next.
            const float* after = &agent.cornerVerts[3];
            float onward[3] = {after[0] - agent.npos[0], 0.0f, after[2] - agent.npos[2]};
            const float toNext = dtVlen(direction);
            const float toAfter = dtVlen(onward);
            if (toAfter > 0.001f) {
                dtVscale(onward, onward, 1.0f / toAfter);
            }
            direction[0] -= onward[0] * toNext * 0.5f;
            direction[2] -= onward[2] * toNext * 0.5f;
        }
        const float length = dtVlen(direction);
        if (length > 1e-6f) {
            // Slow down within two radii of the end, in proportion to the distance left.
            const float slowRadius = 2.0f * agent.params.radius;
            const float toGoal =
                EndInSight(agent)
                    ? std::min(dtVdist2D(agent.npos, &agent.cornerVerts[3 * (agent.ncorners - 1)]),
                               slowRadius)
                    : slowRadius;
            dtVscale(wish, direction, agent.desiredSpeed * (toGoal / slowRadius) / length);
        }
    }
    dtVcopy(agent.dvel, wish);
}

void WalkerStepper::PlanVelocity(int k) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(k)];
    AgentMemory& memory = Memory(agentIndices_[static_cast<std::size_t>(k)]);
    if ((agent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) == 0) {
        dtVcopy(agent.nvel, agent.dvel);
        memory.hasSample = false;
        return;
    }
    if (!sampling_[static_cast<std::size_t>(k)]) {
        // Keep the last choice's offset from the wish: the choice turned and scaled as the wish did
        // since (the ground plane taken as complex numbers, choice * wish / sampledWish).
        const float sx = memory.sampledWish[0], sz = memory.sampledWish[1];
        const float norm = sx * sx + sz * sz;
        if (norm <= 1e-8f) {
            dtVcopy(agent.nvel, agent.dvel);
            return;
        }
        const float wx = agent.dvel[0], wz = agent.dvel[2];
        const float re = (wx * sx + wz * sz) / norm;
        const float im = (wz * sx - wx * sz) / norm;
        const float cx = memory.sampledChoice[0], cz = memory.sampledChoice[1];
        float chosen[3] = {cx * re - cz * im, 0.0f, cx * im + cz * re};
        const float speed = dtVlen(chosen);
        if (speed > agent.desiredSpeed) {
            dtVscale(chosen, chosen, agent.desiredSpeed / speed);
        }
        dtVcopy(agent.nvel, chosen);
        return;
    }

    memory.hasSample = true;
    const int neighbourCount = neighbourCounts_[static_cast<std::size_t>(k)];
    auto facingWall = [&](int segment) {
        const float* s = agent.boundary.getSegment(segment);
        return dtTriArea2D(agent.npos, s, s + 3) >= 0.0f;
    };
    bool anyWall = false;
    for (int j = 0; j < agent.boundary.getSegmentCount() && !anyWall; ++j) {
        anyWall = facingWall(j);
    }
    if (neighbourCount == 0 && !anyWall) {
        // Nothing in range to avoid: the wish is the choice.
        dtVcopy(agent.nvel, agent.dvel);
        memory.sampledWish[0] = memory.sampledChoice[0] = agent.dvel[0];
        memory.sampledWish[1] = memory.sampledChoice[1] = agent.dvel[2];
        return;
    }

    dtObstacleAvoidanceQuery& avoidance = *avoidanceQuery_;
    avoidance.reset();
    const std::array<int, kMaxNeighbours>& neighbours = neighbours_[static_cast<std::size_t>(k)];
    for (int j = 0; j < neighbourCount; ++j) {
        const dtCrowdAgent& other =
            *agents_[static_cast<std::size_t>(neighbours[static_cast<std::size_t>(j)])];
        avoidance.addCircle(other.npos, other.params.radius, other.vel, other.dvel);
    }
    for (int j = 0; j < agent.boundary.getSegmentCount(); ++j) {
        if (facingWall(j)) {
            const float* s = agent.boundary.getSegment(j);
            avoidance.addSegment(s, s + 3);
        }
    }
    avoidance.sampleVelocityAdaptive(agent.npos, agent.params.radius, agent.desiredSpeed, agent.vel,
                                     agent.dvel, agent.nvel, &avoidance_);
    memory.sampledWish[0] = agent.dvel[0];
    memory.sampledWish[1] = agent.dvel[2];
    memory.sampledChoice[0] = agent.nvel[0];
    memory.sampledChoice[1] = agent.nvel[2];
}

void WalkerStepper::Integrate(int k, float dt) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(k)];
    // Velocity follows the plan at most at the agent's acceleration.
    const float maxChange = agent.params.maxAcceleration * dt;
    float change[3];
    dtVsub(change, agent.nvel, agent.vel);
    const float amount = dtVlen(change);
    if (amount > maxChange) {
        dtVscale(change, change, maxChange / amount);
    }
    dtVadd(agent.vel, agent.vel, change);
    Body& body = bodies_[static_cast<std::size_t>(k)];
    if (dtVlen(agent.vel) > 0.0001f) {
        dtVmad(body.position, body.position, agent.vel, dt);
    } else {
        dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    }
}

void WalkerStepper::ResolveCollisions() {
    const std::size_t count = agents_.size();
    for (int pass = 0; pass < kCollisionPasses; ++pass) {
        for (std::size_t k = 0; k < count; ++k) {
            const Body& self = bodies_[k];
            float push[3] = {0.0f, 0.0f, 0.0f};
            float weight = 0.0f;
            for (int j = 0; j < neighbourCounts_[k]; ++j) {
                const int other = neighbours_[k][static_cast<std::size_t>(j)];
                const Body& body = bodies_[static_cast<std::size_t>(other)];
                float away[3] = {self.position[0] - body.position[0], 0.0f,
                                 self.position[2] - body.position[2]};
                const float contact = self.radius + body.radius;
                const float distanceSquared = dtVlenSqr(away);
                if (distanceSquared > contact * contact) {
                    continue;
                }
                const float distance = std::sqrt(distanceSquared);
                float amount = 0.0f;
                if (distance < 0.0001f) {
                    // Right on top of each other: part sideways to the wish, the two in opposite ways.
                    const float* wish = agents_[k]->dvel;
                    const float side = static_cast<int>(k) > other ? 1.0f : -1.0f;
                    dtVset(away, -side * wish[2], 0.0f, side * wish[0]);
                    amount = 0.01f;
                } else {
                    amount = (contact - distance) * 0.5f * kCollisionResolveFactor / distance;
                }
                dtVmad(push, push, away, amount);
                weight += 1.0f;
            }
            if (weight > 0.0001f) {
                dtVscale(push, push, 1.0f / weight);
            }
            dtVcopy(displacements_[k].data(), push);
        }
        for (std::size_t k = 0; k < count; ++k) {
            dtVadd(bodies_[k].position, bodies_[k].position, displacements_[k].data());
        }
    }
}

void WalkerStepper::MoveAlongMesh(int k) {
    dtCrowdAgent& agent = *agents_[static_cast<std::size_t>(k)];
    // The move is clipped to the mesh: whatever the pushes, no walker leaves it or enters an obstacle.
    agent.corridor.movePosition(bodies_[static_cast<std::size_t>(k)].position, query_.get(), filter_);
    dtVcopy(agent.npos, agent.corridor.getPos());
}

}  // namespace orc::nav_detail
