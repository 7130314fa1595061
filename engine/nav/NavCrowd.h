#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/nav/NavTypes.h"
#include "engine/nav/detail/ParkedAgentGrid.h"

class dtCrowd;
class dtNavMeshQuery;
struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace orc {

class NavMesh;
namespace nav_detail {
class WalkerStepper;
}

// What an agent is like. Setters clamp to these limits: radius (0, NavCrowdSettings::maxAgentRadius],
// height > 0, the others >= 0.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;             // top speed, metres per second
    float acceleration = 8.0f;      // metres per second squared, used for starting and for braking
    float stoppingDistance = 0.0f;  // the agent counts as arrived this close to the end of its path
};

// Steering among walking agents: how many velocities are tried each step to avoid the neighbours.
enum class NavAvoidanceQuality { Off, Low, Medium, High };

struct NavCrowdSettings {
    // Agents the crowd can hold, fixed at creation.
    int agentLimit = 2600;
    // The largest radius an agent may have; sizes the neighbour searches.
    float maxAgentRadius = 1.0f;
    NavAvoidanceQuality avoidance = NavAvoidanceQuality::Low;
    // How far a walking agent looks for neighbours and walls to steer around, in its own radii.
    float neighbourRangeInRadii = 6.0f;
    // Path search effort per Update, in polygons expanded, shared by all agents waiting for a path.
    // On the 200 x 200 m benchmark level a path expands 26 polygons on average and 130 at most, so a
    // step serves some seventy requests; the rest wait (their agents report a pending path) and are
    // served in the order asked.
    int pathSearchIterationsPerStep = 2048;
    // How far from the mesh a position (add, warp, destination) may lie and still be moved onto it.
    float snapDistance = 10.0f;
};

// Navigation agents walking on one NavMesh, advanced together by Update on the fixed step.
// Agents are named by NavAgentId values; every call with a stale or null id does nothing and answers
// with a neutral value (false, 0, the zero vector).
//
// Cost strategy. Detour's crowd costs every agent it holds, walking or not, in every step (wall
// lookup, neighbour search, velocity sampling, collision and surface projection), so a soldier
// waiting at the gathering point costs as much as one marching. Here only walking agents are held in
// the Detour crowd; an agent that arrives, is stopped, has just been added or warped, or waits for a
// path is parked: it keeps its position, its polygon and its answers (has-path, remaining distance,
// velocity zero) in a plain slot and costs nothing in the crowd step. It is admitted back into the
// crowd when its path is ready.
//
// Walkers are not moved by Detour's own crowd update but by nav_detail::WalkerStepper: the same
// steps, with the costly parts taken in turns. Each walker samples its avoidance velocity
// (low-quality preset, short neighbour range) every fourth step and keeps its chosen offset from its
// wish in between, and pulls its corners along the corridor every eighth step, or every step near a
// corner. Collisions are resolved and every move is clipped to the mesh in every step, so the turns
// change how smoothly walkers weave, never whether they keep apart or stay off obstacles. Turns are
// anticipated and the corridor topology is re-checked for one walker a step; the per-step visibility
// shortcut is left off because it raycasts for every walker every step.
//
// Parked agents are not steered around: a walker that overlaps a parked agent shoves it aside along
// the mesh (the walker keeps its line), the way a soldier steps out of a marching column's way; the
// agents it pushes make room among the parked ones they then overlap. An arrived agent pushed beyond
// its stopping distance drops its path, as if stopped, so it never reports a path end it is not
// standing at. Agents gathered at a walker's own end (arrived there, or given up near it) are not
// shoved but hold the walker off; agents that gave up among others step apart from those they
// overlap (one standing on its end keeps its place), step after step until none overlaps. So a squad
// sent to one point ends spread round it, none inside another. Parked agents do not otherwise push
// each other.
//
// Paths are searched here rather than by Detour's request queue, which caps all agents together to
// one hundred polygon expansions per step and so leaves a dispatched army waiting for seconds: the
// search budget is `pathSearchIterationsPerStep`. A new destination within 2 m of the current path end
// (a chased target that moved) moves the end of the existing corridor instead of searching again, and
// is not even snapped to the mesh anew when the moved end lies right on it; such a corridor is
// searched afresh every hundred moves, while the agent keeps walking. Asking again for the same
// destination costs nothing.
//
// Arrival: when the end of the path is among the next corners and the path left is within the
// stopping distance (or 5 cm, whichever is more), the agent halts (velocity zero) and is parked, still
// having its path; an agent that ends within 5 cm but beyond a smaller stopping distance is placed on
// the end. Agents brake ahead of the end at their acceleration so they halt there instead of
// overshooting, and head straight in over the last three radii (velocity sampling would keep them a
// radius off the mesh edge, where ends inside obstacles are snapped to). An agent on that last stretch
// that other walkers keep from getting closer for half a second, or one that agents gathered at its
// end hold off that long, halts where it is and drops its path, as if stopped: twenty soldiers sent
// to one point gather around it instead of shoving forever.
//
// Measured in Release on the 200 x 200 m benchmark field (bench/NavBench.cpp), soldiers of radius
// 0.5 m at 10 m/s, per Update of 0.02 s (medians of five, one core of a busy build machine): 2,000
// agents of which 1,800 stand, 0.20 ms (Detour's crowd holding all of them costs 3.2 ms on the same
// field); 500 all walking, 0.40 ms; 2,000 all walking, 2.2 ms; 2,000 all chasing targets that move
// every step, 2.1 ms; 2,000 marching together to three camps and crowding round them, 2.3 ms (with
// Detour's own crowd update: 0.39, 0.90, 4.8, 5.6 and 6.1 ms).
class NavCrowd {
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    // The mesh must outlive the crowd. Fails (empty pointer, logged) when Detour cannot set up.
    static std::unique_ptr<NavCrowd> Create(NavMesh& mesh, const NavCrowdSettings& settings = {});
    NavCrowd(CreateKey, NavMesh& mesh, const NavCrowdSettings& settings);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places a new, parked agent at the mesh point nearest to `position`. The null id when the crowd is
    // full or no mesh lies within the snap distance (both logged).
    NavAgentId Add(NavVec3 position, const NavAgentParams& params = {});
    bool Remove(NavAgentId id);
    bool IsValid(NavAgentId id) const;

    int AgentCount() const { return agentCount_; }
    int AgentLimit() const { return static_cast<int>(slots_.size()); }
    // Agents currently held in the Detour crowd (walking); the rest are parked.
    int WalkingAgentCount() const { return static_cast<int>(walking_.size()); }

    // Moves the agent at once to the mesh point nearest to `position`, dropping its path. Works on
    // disabled agents too. False (agent unchanged) when no mesh lies within the snap distance.
    bool Warp(NavAgentId id, NavVec3 position);

    // A disabled agent drops its path, stands still and is ignored by the others until enabled.
    bool SetEnabled(NavAgentId id, bool enabled);
    bool IsEnabled(NavAgentId id) const;

    // Walks to the mesh point nearest to `destination`, moving again if stopped or arrived. An
    // unreachable destination leads to the reachable point nearest to it. False when the agent is
    // disabled or the destination is too far from the mesh (the agent then keeps what it was doing).
    bool SetDestination(NavAgentId id, NavVec3 destination);
    // Halts at once and forgets the path.
    bool Stop(NavAgentId id);

    // A path search is waiting or running for the latest destination.
    bool PathPending(NavAgentId id) const;
    // The agent follows, or has arrived at the end of, a path.
    bool HasPath(NavAgentId id) const;
    // Length of the path left. Exact once the end is among the next four corners, a lower bound
    // before; the straight distance while the first path is pending; 0 without a destination.
    float RemainingDistance(NavAgentId id) const;
    // The end of the current path (the destination, or the nearest reachable point to it).
    NavVec3 PathEnd(NavAgentId id) const;

    NavVec3 Position(NavAgentId id) const;
    NavVec3 Velocity(NavAgentId id) const;
    // True while the agent is held in the Detour crowd; false when parked.
    bool IsWalking(NavAgentId id) const;

    NavAgentParams Params(NavAgentId id) const;
    bool SetParams(NavAgentId id, const NavAgentParams& params);
    float Speed(NavAgentId id) const { return Params(id).speed; }
    float Acceleration(NavAgentId id) const { return Params(id).acceleration; }
    float Radius(NavAgentId id) const { return Params(id).radius; }
    float Height(NavAgentId id) const { return Params(id).height; }
    float StoppingDistance(NavAgentId id) const { return Params(id).stoppingDistance; }
    bool SetSpeed(NavAgentId id, float speed);
    bool SetAcceleration(NavAgentId id, float acceleration);
    bool SetRadius(NavAgentId id, float radius);
    bool SetHeight(NavAgentId id, float height);
    bool SetStoppingDistance(NavAgentId id, float stoppingDistance);

    // Advances every agent by `dt` seconds (the fixed step): path searches, the walking crowd,
    // arrivals, and shoving parked agents out of walkers' way.
    void Update(float dt);

    // Slot numbers (NavAgentId::index1 - 1) of the agents whose position may have changed since
    // the list was last cleared, each once: those who walked, were shoved, arrived, were added or
    // warped. Whoever moves objects after their agents reads this instead of asking every agent.
    const std::vector<int>& MovedSlots() const { return moved_; }
    void ClearMovedSlots();

private:
    struct Slot {
        std::uint16_t generation = 0;
        bool used = false;
        bool enabled = true;
        NavAgentParams params;
        NavVec3 position;
        NavPolyRef poly = 0;
        NavVec3 velocity;

        bool hasDestination = false;
        NavVec3 destination;
        NavPolyRef destinationPoly = 0;
        std::uint32_t destinationSerial = 0;
        bool pathPending = false;
        bool queued = false;
        bool hasPath = false;
        bool arrived = false;
        // The path was cut short by the corridor size although the destination is reachable: a
        // follow-up search starts where it ends.
        bool pathContinues = false;
        NavVec3 pathEnd;
        // Closest approach to the end during the final approach, and steps since it last improved.
        float bestRemaining = 0.0f;
        int stalledSteps = 0;
        // Parked at the end of its walk, arrived or held off (until given something else to do), and
        // for walkers: stopped in the last step by agents gathered at its end.
        bool gathered = false;
        NavVec3 gatheredAt;
        bool heldOff = false;
        bool settling = false;  // listed in settling_
        int retargetsSinceSearch = 0;
        NavVec3 requested;  // the destination as last asked for, before snapping

        // The length of the path left while walking, as RemainingOnCorridor last measured it. The
        // game asks for it every step for every walker, and measuring reads the scattered Detour
        // agent; it is forgotten whenever the walker's position, corridor or corners change (the
        // step, and every change made through EditWalker).
        mutable float remainingOnCorridor = 0.0f;
        mutable bool remainingKnown = false;

        bool movedListed = false;  // in moved_
        int crowdIndex = -1;       // Detour agent index while walking, -1 while parked
        int walkingIndex = -1;     // position in walking_
    };
    // The one path search in progress; it may run over several steps.
    struct Search {
        int slot = -1;
        std::uint32_t serial = 0;
        NavVec3 destination;
        NavPolyRef destinationPoly = 0;
    };

    bool Init();
    void SetPosition(Slot& slot, NavVec3 position);

    Slot* Find(NavAgentId id);
    const Slot* Find(NavAgentId id) const;
    int SlotIndex(const Slot& slot) const { return static_cast<int>(&slot - slots_.data()); }
    NavAgentParams Sanitised(const NavAgentParams& params, const NavAgentParams& fallback) const;
    void FillDetourParams(const Slot& slot, dtCrowdAgentParams& out) const;

    dtCrowdAgent* Walker(const Slot& slot) const;
    // The walker, about to be changed in what its remaining length depends on.
    dtCrowdAgent* EditWalker(Slot& slot);
    NavPolyRef CurrentPoly(const Slot& slot) const;
    float ArrivalReach(const Slot& slot) const;
    bool Admit(Slot& slot);
    void Park(Slot& slot);
    void DropPath(Slot& slot);
    void Pursue(Slot& slot, bool urgent);
    void QueueSearch(Slot& slot, bool urgent);
    bool TryRetarget(Slot& slot);
    bool MoveCorridorEnd(Slot& slot, NavVec3 wanted);
    bool RetargetOnTheSpot(Slot& slot, NavVec3 destination);
    void CommitRetarget(Slot& slot);
    bool ApplyPath(Slot& slot, const NavPolyRef* path, int count, NavVec3 destination,
                   NavPolyRef destinationPoly);
    void Arrive(Slot& slot, NavVec3 end, NavPolyRef endPoly, float remaining);
    void FinishWalk(Slot& slot);
    float RemainingOnCorridor(const Slot& slot) const;
    float MeasureCorridor(const Slot& slot) const;

    struct Overlap {
        float depth = 0.0f;
        NavVec3 direction;
    };
    static Overlap FindOverlap(const Slot& first, const Slot& second, NavVec3 offset, float contact,
                               float tieBreak = 1.0f);
    // Where an agent stood and how big it is, for the first look at whether two agents overlap.
    struct ParkedBody {
        NavVec3 position;
        float radius = 0.0f;
        float height = 0.0f;
    };
    // False where FindOverlap would find none (most parked agents near a walker).
    static bool MayOverlap(const ParkedBody& first, const ParkedBody& second);

    void RunPathSearches();
    void ApplyBraking();
    void CollectWalkers();
    void ShoveParkedAgents();
    bool MoveParkedAlongMesh(Slot& slot, NavVec3 by);

    NavMesh& mesh_;
    NavCrowdSettings settings_;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> searchQuery_;
    std::unique_ptr<nav_detail::WalkerStepper> stepper_;
    std::vector<Slot> slots_;
    std::vector<int> freeSlots_;  // a stack: a freed slot is the next one handed out
    std::vector<int> walking_;
    std::vector<int> walkerCrowdIndices_;  // walking_ as Detour agent indices, for the step
    std::deque<int> searchQueue_;
    Search search_;
    nav_detail::ParkedAgentGrid parkedGrid_;
    // The parked agents' places and sizes by slot, copied while the parked grid is built: walkers
    // test them against every parked agent in the cells around them, and the slots are large and
    // scattered over memory. Valid only during ShoveParkedAgents' walker pass (for the agents in
    // the grid), before anyone is moved.
    std::vector<ParkedBody> parkedBodies_;
    std::vector<NavVec3> shoves_;
    std::vector<int> shoved_;
    // Parked agents still to step apart from those they overlap (see ShoveParkedAgents).
    std::vector<int> settling_;
    std::vector<int> settleNext_;
    std::vector<NavPolyRef> pathBuffer_;
    std::vector<int> moved_;
    int agentCount_ = 0;
    bool fullWarned_ = false;
};

}  // namespace orc
