/*
 * Runs a fixed pool of agents on a navigation mesh. An agent enters the Detour crowd when it has a
 * path to walk and is otherwise parked, meaning it is just a slot with a position and a polygon. A
 * new destination is served by the cheapest means that works: sliding the end of the present
 * corridor, a path of one polygon, or a queued search whose result ApplyPath puts in place. Admit
 * and Park move an agent between the two states and keep the slot, the Detour crowd and the
 * walking list in agreement. Callers hold ids checked against a generation, so an id kept after
 * Remove finds nothing.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavCrowdTuning.h"
#include "engine/nav/detail/NavText.h"
#include "engine/nav/detail/WalkerStepper.h"

namespace orc {

using namespace nav_detail;

namespace {

// Deleter for crowd_. The object comes from dtAllocCrowd, so it has to go back through Detour's
// own allocator instead of delete.
void FreeCrowd(dtCrowd* crowd) {
    dtFreeCrowd(crowd);
}
void FreeQuery(dtNavMeshQuery* query) {
    dtFreeNavMeshQuery(query);
}

NavVec3 FromArray(const float* v) {
    return {v[0], v[1], v[2]};
}

// Callers pass the result on to std::max or std::clamp, and those let a NaN first argument
// straight through. It has to be replaced before the range is applied.
float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

// Construction has two stages so that a failed setup can be reported: the constructor repairs the
// settings, then Init allocates. When Init gives false, the half-built crowd is destroyed here and
// the caller gets null.
std::unique_ptr<NavCrowd> NavCrowd::Create(NavMesh& mesh, const NavCrowdSettings& settings) {
    auto crowd = std::make_unique<NavCrowd>(CreateKey{}, mesh, settings);
    if (!crowd->Init()) {
        return nullptr;
    }
    return crowd;
}

// Bad settings are repaired, not refused, so the code after this can use settings_ without
// checking again. The mesh is held by reference and has to outlive the crowd.
NavCrowd::NavCrowd(CreateKey, NavMesh& mesh, const NavCrowdSettings& settings)
    : mesh_(mesh), settings_(settings), crowd_(nullptr, FreeCrowd), searchQuery_(nullptr, FreeQuery) {
    const NavCrowdSettings defaults;
    // Detour's neighbour grid stores agent indices in 16 bits.
    settings_.agentLimit = std::clamp(settings_.agentLimit, 1, 65535);
    // Written as a negated comparison so that NaN fails it too; the second test catches infinity.
    if (!(settings_.maxAgentRadius > 0.0f) || !std::isfinite(settings_.maxAgentRadius)) {
        settings_.maxAgentRadius = defaults.maxAgentRadius;
    }
    // Two agents of equal radius touch when their centres are two radii apart, so a shorter range
    // would overlook neighbours already in contact.
    settings_.neighbourRangeInRadii = std::max(2.0f, FiniteOr(settings_.neighbourRangeInRadii, 6.0f));
    settings_.pathSearchIterationsPerStep = std::max(1, settings_.pathSearchIterationsPerStep);
    settings_.snapDistance = std::max(0.0f, FiniteOr(settings_.snapDistance, defaults.snapDistance));
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::Init() {
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(settings_.agentLimit, settings_.maxAgentRadius, &mesh_.Detour())) {
        Log::Error(
            Printf("Navigation crowd not created: Detour could not set up %d agents", settings_.agentLimit));
        return false;
    }
    // Filter 0 and avoidance preset 0 are the ones every walker selects, because FillDetourParams
    // sets both of its type indices to 0.
    crowd_->getEditableFilter(0)->setIncludeFlags(kNavWalkable);
    const dtObstacleAvoidanceParams avoidance = AvoidancePreset(settings_.avoidance);
    crowd_->setObstacleAvoidanceParams(0, &avoidance);

    // This query is separate from the one inside the Detour crowd. The retargeting and path code
    // below uses it for heights, closest points and corners.
    searchQuery_.reset(dtAllocNavMeshQuery());
    if (!searchQuery_ || dtStatusFailed(searchQuery_->init(&mesh_.Detour(), mesh_.SearchNodeCount()))) {
        Log::Error("Navigation crowd not created: the path search could not be set up");
        return false;
    }

    // The pool gets its full size at once. Slots are named by index in the lists and by pointer
    // within calls, and both rely on the array staying put.
    slots_.resize(static_cast<std::size_t>(settings_.agentLimit));
    freeSlots_.reserve(slots_.size());
    // Filled from the highest index down because Add takes from the back. With a limit of 3 the
    // list is 2, 1, 0 and the first agent gets slot 0.
    for (int i = settings_.agentLimit - 1; i >= 0; --i) {
        freeSlots_.push_back(i);
    }
    walking_.reserve(slots_.size());
    shoves_.assign(slots_.size(), NavVec3{});
    parkedBodies_.assign(slots_.size(), ParkedBody{});
    // CommitRetarget copies a walker's whole corridor into this buffer, so it has to hold the
    // longest one.
    pathBuffer_.resize(kMaxCorridorPolys);
    const NavVec3 lo = mesh_.BoundsMin();
    const NavVec3 hi = mesh_.BoundsMax();
    parkedGrid_.Reset(lo.x, lo.z, hi.x, hi.z, 2.0f * settings_.maxAgentRadius);
    walkerCrowdIndices_.reserve(slots_.size());
    stepper_ = std::make_unique<WalkerStepper>();
    if (!stepper_->Init(mesh_.Detour(), mesh_.Filter(), settings_.agentLimit, settings_.maxAgentRadius,
                        avoidance, lo.x, lo.z, hi.x, hi.z)) {
        Log::Error("Navigation crowd not created: the walker step could not be set up");
        return false;
    }
    return true;
}

// Position changes go through here so that moved_ names each changed slot once, however often it
// moves before the list is cleared.
void NavCrowd::SetPosition(Slot& slot, NavVec3 position) {
    slot.position = position;
    if (!slot.movedListed) {
        slot.movedListed = true;
        moved_.push_back(SlotIndex(slot));
    }
}

// The flags are reset before the list is emptied, since the list is what tells which flags are
// set. A flag left on would keep that slot from being listed again.
void NavCrowd::ClearMovedSlots() {
    for (const int index : moved_)
        slots_[static_cast<std::size_t>(index)].movedListed = false;
    moved_.clear();
}

NavCrowd::Slot* NavCrowd::Find(NavAgentId id) {
    return const_cast<Slot*>(static_cast<const NavCrowd*>(this)->Find(id));
}

// The id holds the slot index plus one, so an index1 of 0 matches no agent. The generation rejects
// ids of removed agents: if slot 0 was given out at generation 4, Remove makes it 5, and the old
// id fails even once a new agent has the slot.
const NavCrowd::Slot* NavCrowd::Find(NavAgentId id) const {
    if (id.index1 <= 0 || id.index1 > static_cast<int>(slots_.size())) {
        return nullptr;
    }
    const Slot& slot = slots_[static_cast<std::size_t>(id.index1 - 1)];
    if (!slot.used || slot.generation != id.generation) {
        return nullptr;
    }
    return &slot;
}

bool NavCrowd::IsValid(NavAgentId id) const {
    return Find(id) != nullptr;
}

// A field that is not finite takes the fallback, then all are brought into range. Add falls back
// to the defaults and SetParams to the agent's present values, so a NaN speed leaves the speed as
// it was, while a speed of -2 becomes 0.
NavAgentParams NavCrowd::Sanitised(const NavAgentParams& params, const NavAgentParams& fallback) const {
    NavAgentParams p;
    p.radius = std::clamp(FiniteOr(params.radius, fallback.radius), kMinAgentSize, settings_.maxAgentRadius);
    p.height = std::max(FiniteOr(params.height, fallback.height), kMinAgentSize);
    p.speed = std::max(FiniteOr(params.speed, fallback.speed), 0.0f);
    p.acceleration = std::max(FiniteOr(params.acceleration, fallback.acceleration), 0.0f);
    p.stoppingDistance = std::max(FiniteOr(params.stoppingDistance, fallback.stoppingDistance), 0.0f);
    return p;
}

// The memory is cleared first so that fields not named here reach Detour as zero. Ranges grow with
// the agent: a radius of 0.5 with a neighbour range of 6 radii looks 3 m around.
void NavCrowd::FillDetourParams(const Slot& slot, dtCrowdAgentParams& out) const {
    std::memset(&out, 0, sizeof(out));
    out.radius = slot.params.radius;
    out.height = slot.params.height;
    out.maxAcceleration = slot.params.acceleration;
    out.maxSpeed = slot.params.speed;
    out.collisionQueryRange = slot.params.radius * settings_.neighbourRangeInRadii;
    out.pathOptimizationRange = slot.params.radius * kPathOptimizationRangeInRadii;
    out.separationWeight = kSeparationWeight;
    out.updateFlags = UpdateFlags(settings_.avoidance);
    out.obstacleAvoidanceType = 0;
    out.queryFilterType = 0;
    out.userData = nullptr;
}

// Null for a parked agent, which has no place in the Detour crowd.
dtCrowdAgent* NavCrowd::Walker(const Slot& slot) const {
    return slot.crowdIndex >= 0 ? crowd_->getEditableAgent(slot.crowdIndex) : nullptr;
}

// For callers about to change the walker. The cached remaining distance is dropped here because it
// depends on the corridor and corners they may alter.
dtCrowdAgent* NavCrowd::EditWalker(Slot& slot) {
    slot.remainingKnown = false;
    return Walker(slot);
}

// For a walker the start of the corridor is used in place of slot.poly, which Park brings up to
// date when the walk ends.
NavPolyRef NavCrowd::CurrentPoly(const Slot& slot) const {
    const dtCrowdAgent* walker = Walker(slot);
    return walker ? walker->corridor.getFirstPoly() : slot.poly;
}

// The tolerance is a lower bound, so an agent with a stopping distance of 0 can still arrive
// without hitting the end exactly.
float NavCrowd::ArrivalReach(const Slot& slot) const {
    return std::max(slot.params.stoppingDistance, kArrivalTolerance);
}

NavAgentId NavCrowd::Add(NavVec3 position, const NavAgentParams& params) {
    if (freeSlots_.empty()) {
        // Warns once per spell of being full; Remove clears the flag, so filling the crowd again
        // warns again.
        if (!fullWarned_) {
            Log::Warning(Printf("Navigation agent not added: all %d agent places of the crowd are taken",
                                AgentLimit()));
            fullWarned_ = true;
        }
        return kNullNavAgentId;
    }
    const auto snapped = mesh_.Snap(position, settings_.snapDistance);
    if (!snapped) {
        Log::Warning(Printf("Navigation agent not added: no walkable ground within %g m of (%g, %g, %g)",
                            settings_.snapDistance, position.x, position.y, position.z));
        return kNullNavAgentId;
    }
    const int index = freeSlots_.back();
    freeSlots_.pop_back();
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // The generation has to survive the reset below, or ids of earlier occupants would match
    // again. The movedListed flag survives because moved_ may still name this slot, and
    // SetPosition would otherwise list it twice.
    const std::uint16_t generation = slot.generation;
    // Stale entries in the search queue and the settling list may still name this slot.
    const bool queued = slot.queued;
    const bool settling = slot.settling;
    const bool movedListed = slot.movedListed;
    slot = Slot{};
    slot.generation = generation;
    slot.queued = queued;
    slot.settling = settling;
    slot.movedListed = movedListed;
    slot.used = true;
    slot.params = Sanitised(params, NavAgentParams{});
    SetPosition(slot, snapped->point);
    slot.poly = snapped->poly;
    ++agentCount_;
    return NavAgentId{index + 1, generation};
}

// Raising the generation is what invalidates every copy of the id. An entry in the search queue
// may stay behind, which is why Add carries the queued flag over.
bool NavCrowd::Remove(NavAgentId id) {
    Slot* slot = Find(id);
    if (!slot) {
        return false;
    }
    Park(*slot);
    DropPath(*slot);
    slot->used = false;
    ++slot->generation;
    freeSlots_.push_back(SlotIndex(*slot));
    --agentCount_;
    fullWarned_ = false;
    return true;
}

bool NavCrowd::Warp(NavAgentId id, NavVec3 position) {
    Slot* slot = Find(id);
    if (!slot) {
        return false;
    }
    // Snapping comes before any change, so a warp to a place without ground nearby leaves the
    // agent walking as before.
    const auto snapped = mesh_.Snap(position, settings_.snapDistance);
    if (!snapped) {
        return false;
    }
    // Park writes the walker's position and polygon into the slot, so the new ones must be set
    // after it. The destination is dropped as well; a warped agent stands until it gets another.
    Park(*slot);
    DropPath(*slot);
    SetPosition(*slot, snapped->point);
    slot->poly = snapped->poly;
    return true;
}

// Disabling forgets the destination but keeps the slot, its id and its position. Enabling does not
// resume the walk: SetDestination has to be called again.
bool NavCrowd::SetEnabled(NavAgentId id, bool enabled) {
    Slot* slot = Find(id);
    if (!slot) {
        return false;
    }
    if (!enabled) {
        Park(*slot);
        DropPath(*slot);
    }
    slot->enabled = enabled;
    return true;
}

bool NavCrowd::IsEnabled(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot && slot->enabled;
}

bool NavCrowd::SetDestination(NavAgentId id, NavVec3 destination) {
    Slot* slot = Find(id);
    if (!slot || !slot->enabled) {
        return false;
    }
    // Compared with the point as it was asked for, not the snapped one. The two can differ, and
    // then a repeated request would never match.
    if (slot->hasDestination && destination == slot->requested) {
        return true;  // a chaser whose target stands still asks every step
    }
    if (RetargetOnTheSpot(*slot, destination)) {
        return true;  // a chased target that moved a little: no snapping, no search
    }
    const auto snapped = mesh_.Snap(destination, settings_.snapDistance);
    if (!snapped) {
        return false;
    }
    slot->hasDestination = true;
    slot->gathered = false;
    slot->requested = destination;
    slot->destination = snapped->point;
    slot->destinationPoly = snapped->poly;
    ++slot->destinationSerial;
    if (slot->crowdIndex < 0) {
        // A parked agent has no path to the new place yet; a walker keeps its old one meanwhile.
        slot->hasPath = false;
        slot->arrived = false;
        slot->pathContinues = false;
    }
    // With a search already pending only the destination fields change, and no second request is
    // made.
    if (!slot->pathPending) {
        Pursue(*slot, false);
    }
    return true;
}

bool NavCrowd::Stop(NavAgentId id) {
    Slot* slot = Find(id);
    if (!slot) {
        return false;
    }
    Park(*slot);
    DropPath(*slot);
    return true;
}

bool NavCrowd::PathPending(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot && slot->pathPending;
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot && slot->hasPath;
}

// While a search is pending the path length is unknown, so the straight line to the destination
// stands in for it. A walker is measured along its corridor, and a parked agent with a path
// straight to the path's end. Zero also comes back for an unknown id or no destination, so zero
// alone does not prove arrival.
float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Slot* slot = Find(id);
    if (!slot || !slot->hasDestination) {
        return 0.0f;
    }
    if (slot->pathPending) {
        return Distance(slot->position, slot->destination);
    }
    if (slot->crowdIndex >= 0) {
        return RemainingOnCorridor(*slot);
    }
    return slot->hasPath ? Distance(slot->position, slot->pathEnd) : 0.0f;
}

// The zero vector is also a possible place on a mesh; HasPath tells whether the answer means
// anything.
NavVec3 NavCrowd::PathEnd(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot && slot->hasPath ? slot->pathEnd : NavVec3{};
}

NavVec3 NavCrowd::Position(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot ? slot->position : NavVec3{};
}

NavVec3 NavCrowd::Velocity(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot ? slot->velocity : NavVec3{};
}

bool NavCrowd::IsWalking(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot && slot->crowdIndex >= 0;
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
    const Slot* slot = Find(id);
    return slot ? slot->params : NavAgentParams{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
}

// A walker's copy in the Detour crowd is updated at once. A parked agent needs no more than the
// slot, since Admit builds the Detour parameters from it.
bool NavCrowd::SetParams(NavAgentId id, const NavAgentParams& params) {
    Slot* slot = Find(id);
    if (!slot) {
        return false;
    }
    slot->params = Sanitised(params, slot->params);
    if (slot->crowdIndex >= 0) {
        dtCrowdAgentParams detourParams;
        FillDetourParams(*slot, detourParams);
        crowd_->updateAgentParameters(slot->crowdIndex, &detourParams);
    }
    return true;
}

// For an unknown id Params gives all zeros, which go nowhere because SetParams fails to find the
// same id. The other single-value setters work the same way.
bool NavCrowd::SetSpeed(NavAgentId id, float speed) {
    NavAgentParams p = Params(id);
    p.speed = speed;
    return SetParams(id, p);
}

bool NavCrowd::SetAcceleration(NavAgentId id, float acceleration) {
    NavAgentParams p = Params(id);
    p.acceleration = acceleration;
    return SetParams(id, p);
}

bool NavCrowd::SetRadius(NavAgentId id, float radius) {
    NavAgentParams p = Params(id);
    p.radius = radius;
    return SetParams(id, p);
}

bool NavCrowd::SetHeight(NavAgentId id, float height) {
    NavAgentParams p = Params(id);
    p.height = height;
    return SetParams(id, p);
}

bool NavCrowd::SetStoppingDistance(NavAgentId id, float stoppingDistance) {
    NavAgentParams p = Params(id);
    p.stoppingDistance = stoppingDistance;
    return SetParams(id, p);
}

// On success the walker stands on the mesh but has no path yet; ApplyPath sets the corridor right
// after. On failure the slot stays parked.
bool NavCrowd::Admit(Slot& slot) {
    dtCrowdAgentParams params;
    FillDetourParams(slot, params);
    const float position[3] = {slot.position.x, slot.position.y, slot.position.z};
    const int index = crowd_->addAgent(position, &params);
    if (index < 0) {
        Log::Error("Navigation agent could not start walking: the Detour crowd refused it");
        return false;
    }
    // Detour hands out an index even when it finds no polygon under the agent, and only the state
    // shows it. The place must be given back, or it would stay taken with no slot owning it.
    if (crowd_->getAgent(index)->state != DT_CROWDAGENT_STATE_WALKING) {
        crowd_->removeAgent(index);
        Log::Error(
            Printf("Navigation agent could not start walking at (%g, %g, %g): Detour finds no mesh there",
                   slot.position.x, slot.position.y, slot.position.z));
        return false;
    }
    stepper_->Admitted(index);
    slot.remainingKnown = false;
    slot.crowdIndex = index;
    // The slot remembers its place in walking_ so that Park can take it out without searching the
    // list.
    slot.walkingIndex = static_cast<int>(walking_.size());
    walking_.push_back(SlotIndex(slot));
    return true;
}

// Does nothing to a parked agent except zero its velocity, so callers need not check first.
// Position and polygon are copied out before removeAgent gives up the walker.
void NavCrowd::Park(Slot& slot) {
    if (slot.crowdIndex >= 0) {
        const dtCrowdAgent* walker = Walker(slot);
        SetPosition(slot, FromArray(walker->npos));
        // A reference of 0 means no polygon; the slot then keeps the last one it knew.
        if (walker->corridor.getFirstPoly() != 0) {
            slot.poly = walker->corridor.getFirstPoly();
        }
        crowd_->removeAgent(slot.crowdIndex);
        // The last entry fills the gap. With 4, 7, 9 in the list and slot 7 leaving, 9 moves to
        // place 1 and the list becomes 4, 9. If the leaving slot is itself the last, it is written
        // over itself, so its walkingIndex is set to -1 only afterwards.
        const int last = walking_.back();
        walking_[static_cast<std::size_t>(slot.walkingIndex)] = last;
        slots_[static_cast<std::size_t>(last)].walkingIndex = slot.walkingIndex;
        walking_.pop_back();
        slot.crowdIndex = -1;
        slot.walkingIndex = -1;
    }
    slot.velocity = NavVec3{};
}

// Clears the wish to go anywhere and abandons a search running for this slot. The queued flag is
// left alone because the entry is still in the queue, and clearing it would let QueueSearch add a
// second one.
void NavCrowd::DropPath(Slot& slot) {
    slot.hasDestination = false;
    slot.gathered = false;
    slot.pathPending = false;
    slot.hasPath = false;
    slot.arrived = false;
    slot.pathContinues = false;
    if (search_.slot == SlotIndex(slot)) {
        search_.slot = -1;
    }
}

// Tries the cheap ways first. When agent and destination share a polygon, that polygon alone is
// the path: Detour polygons are convex, so a straight walk stays inside.
void NavCrowd::Pursue(Slot& slot, bool urgent) {
    if (slot.crowdIndex >= 0 && TryRetarget(slot)) {
        return;
    }
    const NavPolyRef current = CurrentPoly(slot);
    if (current == slot.destinationPoly &&
        ApplyPath(slot, &current, 1, slot.destination, slot.destinationPoly)) {
        return;
    }
    QueueSearch(slot, urgent);
}

void NavCrowd::QueueSearch(Slot& slot, bool urgent) {
    // Set before the early return because DropPath may have cleared it while the queue entry
    // stayed. An entry already queued keeps its place, even when the new request is urgent.
    slot.pathPending = true;
    if (slot.queued) {
        return;
    }
    slot.queued = true;
    if (urgent) {
        searchQueue_.push_front(SlotIndex(slot));
    } else {
        searchQueue_.push_back(SlotIndex(slot));
    }
}

// Slides the end of a walker's corridor over the mesh. It is refused for a corridor that stops
// short of its destination, since its end is not the destination, and for moves too long to expect
// a sensible corridor. Success is judged in plan only, because the height is put right later by
// CommitRetarget.
bool NavCrowd::MoveCorridorEnd(Slot& slot, NavVec3 wanted) {
    dtCrowdAgent* walker = EditWalker(slot);
    if (!walker || walker->targetState != DT_CROWDAGENT_TARGET_VALID || slot.pathContinues ||
        walker->corridor.getPathCount() == 0 || Distance(wanted, slot.pathEnd) > kRetargetReach) {
        return false;
    }
    const float to[3] = {wanted.x, wanted.y, wanted.z};
    if (!walker->corridor.moveTargetPosition(to, searchQuery_.get(), &mesh_.Filter())) {
        return false;
    }
    // Short of it, a wall lies between the old end and the new one: search properly.
    return dtVdist2D(walker->corridor.getTarget(), to) <= kRetargetTolerance;
}

// Works on slot.destination, which is already snapped, while RetargetOnTheSpot tries the raw point
// to avoid snapping at all.
bool NavCrowd::TryRetarget(Slot& slot) {
    if (!MoveCorridorEnd(slot, slot.destination)) {
        return false;
    }
    CommitRetarget(slot);
    return true;
}

// Needs a walker with a destination and no pending search. The destination fields are written only
// after every check has passed, so on false SetDestination can go on to snap the point in the
// usual way.
bool NavCrowd::RetargetOnTheSpot(Slot& slot, NavVec3 destination) {
    if (slot.crowdIndex < 0 || slot.pathPending || !slot.hasDestination || !IsFinite(destination) ||
        !MoveCorridorEnd(slot, destination)) {
        return false;
    }
    // The moved end lies right under (or over) the point: that is where snapping would put it.
    const NavPolyRef endPoly = Walker(slot)->corridor.getLastPoly();
    const float at[3] = {destination.x, destination.y, destination.z};
    float height = 0.0f;
    // The move was judged in plan only, so a point one storey above the corridor's end would have
    // passed. Comparing heights turns it away.
    if (dtStatusFailed(searchQuery_->getPolyHeight(endPoly, at, &height)) ||
        std::abs(height - destination.y) > kRetargetSnapHeight) {
        return false;
    }
    slot.gathered = false;
    // The raw point is kept so that SetDestination recognises the same request next time, while
    // the destination takes the height of the mesh.
    slot.requested = destination;
    slot.destination = {destination.x, height, destination.z};
    slot.destinationPoly = endPoly;
    ++slot.destinationSerial;
    CommitRetarget(slot);
    return true;
}

// Expects the corridor's end to have been moved by MoveCorridorEnd and slot.destination to be
// final.
void NavCrowd::CommitRetarget(Slot& slot) {
    dtCrowdAgent* walker = EditWalker(slot);
    const float wanted[3] = {slot.destination.x, slot.destination.y, slot.destination.z};
    // The moved end keeps the old end's height; put it exactly on the destination.
    const int count = walker->corridor.getPathCount();
    // Copied out first because setCorridor writes into the same storage that getPath points to.
    std::copy_n(walker->corridor.getPath(), count, pathBuffer_.data());
    walker->corridor.setCorridor(wanted, pathBuffer_.data(), count);
    walker->targetRef = walker->corridor.getLastPoly();
    dtVcopy(walker->targetPos, wanted);
    // The corners are pulled again in the walker's next turn; until then the end, when in sight,
    // moves with the target.
    if (walker->ncorners > 0 && (walker->cornerFlags[walker->ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
        dtVcopy(&walker->cornerVerts[3 * (walker->ncorners - 1)], wanted);
    }
    // Has to be worked out before pathEnd is overwritten on the next line.
    const bool endMoved = Distance(slot.pathEnd, slot.destination) > kStallProgress;
    slot.pathEnd = slot.destination;
    slot.hasPath = true;
    slot.arrived = false;
    slot.pathPending = false;
    if (endMoved) {
        // A moving end (a chased target) is progress of its own, not a jam.
        slot.bestRemaining = std::numeric_limits<float>::infinity();
        slot.stalledSteps = 0;
        // Counts moves since ApplyPath last set a path. QueueSearch turns pathPending on again, so
        // this has to come after the flag was cleared above.
        if (++slot.retargetsSinceSearch >= kRetargetsBeforeReplan) {
            QueueSearch(slot, false);  // straighten the stretched corridor; walking on meanwhile
        }
    }
}

// Gives false only when the agent does not stand on the path. True means the matter is settled,
// whether the agent now walks, has arrived, or had its path dropped because the crowd would not
// take it.
bool NavCrowd::ApplyPath(Slot& slot, const NavPolyRef* path, int count, NavVec3 destination,
                         NavPolyRef destinationPoly) {
    // The search may have started a few steps ago; the agent has to stand on the path's start.
    const NavPolyRef current = CurrentPoly(slot);
    const NavPolyRef* start = std::find(path, path + count, current);
    if (start == path + count) {
        return false;
    }
    // The part already behind the agent is cut off. For a path of polygons 10, 11, 12, 13 and an
    // agent on 12, two entries are skipped and 12, 13 remain.
    count -= static_cast<int>(start - path);
    path = start;

    const NavPolyRef lastPoly = path[count - 1];
    const bool reachesDestination = lastPoly == destinationPoly;
    float end[3] = {destination.x, destination.y, destination.z};
    if (!reachesDestination) {
        const float wanted[3] = {destination.x, destination.y, destination.z};
        // The path ends before the destination's polygon, so the agent heads for the point of the
        // last polygon nearest to the destination.
        searchQuery_->closestPointOnPoly(lastPoly, wanted, end, nullptr);
    }
    // Read before pathContinues is overwritten below, where it helps to tell a follow-up search
    // that gained nothing.
    const bool wasContinuing = slot.pathContinues;
    // Cut short although the destination is reachable (the corridor holds a limited number of
    // polygons): a follow-up search continues from the end. Stop when a follow-up made no progress.
    slot.pathContinues =
        !reachesDestination && mesh_.SameIsland(lastPoly, destinationPoly) && !(wasContinuing && count == 1);
    slot.pathEnd = FromArray(end);
    slot.hasPath = true;
    slot.pathPending = false;
    slot.arrived = false;
    slot.bestRemaining = std::numeric_limits<float>::infinity();
    slot.stalledSteps = 0;
    slot.retargetsSinceSearch = 0;

    if (slot.crowdIndex < 0) {
        // Already there: no need to enter the crowd at all.
        float corners[3 * kArrivalCheckCorners];
        unsigned char flags[kArrivalCheckCorners];
        dtPolyRef refs[kArrivalCheckCorners];
        int cornerCount = 0;
        const float from[3] = {slot.position.x, slot.position.y, slot.position.z};
        searchQuery_->findStraightPath(from, end, path, count, corners, flags, refs, &cornerCount,
                                       kArrivalCheckCorners);
        // Without the end flag the corners ran out before the path did, so the sum would be too
        // short to judge arrival by, and the agent goes on to walk.
        if (cornerCount > 0 && (flags[cornerCount - 1] & DT_STRAIGHTPATH_END) != 0) {
            float remaining = 0.0f;
            const float* previous = from;
            for (int i = 0; i < cornerCount; ++i) {
                remaining += dtVdist(previous, &corners[3 * i]);
                previous = &corners[3 * i];
            }
            // The sum follows the corners: legs of 0.2 and 0.1 give 0.3, which is within a
            // stopping distance of 0.5. A path that continues does not count, because its end is
            // only a waypoint.
            if (remaining <= ArrivalReach(slot) && !slot.pathContinues) {
                Arrive(slot, slot.pathEnd, lastPoly, remaining);
                return true;
            }
        }
        // True is returned although nothing walks: false would make Pursue queue a search for an
        // agent the crowd has just refused.
        if (!Admit(slot)) {
            DropPath(slot);
            return true;
        }
    }

    dtCrowdAgent* walker = EditWalker(slot);
    // The path is written straight into the walker, because asking the crowd to move it would
    // start Detour's own path search. The target fields are set to look like a finished request
    // with nothing outstanding.
    walker->corridor.setCorridor(end, path, count);
    walker->targetState = DT_CROWDAGENT_TARGET_VALID;
    walker->targetRef = lastPoly;
    dtVcopy(walker->targetPos, end);
    walker->targetReplan = false;
    walker->targetReplanTime = 0.0f;
    walker->targetPathqRef = DT_PATHQ_INVALID;
    walker->partial = !reachesDestination;
    walker->topologyOptTime = 0.0f;
    // The wall segments gathered for the earlier corridor no longer apply and are collected
    // afresh.
    walker->boundary.reset();
    // Corners are found now, so that MeasureCorridor can follow the new path before the crowd's
    // next step.
    walker->ncorners =
        walker->corridor.findCorners(walker->cornerVerts, walker->cornerFlags, walker->cornerPolys,
                                     DT_CROWDAGENT_MAX_CORNERS, searchQuery_.get(), &mesh_.Filter());
    return true;
}

// Park comes first, since it copies the walker's position into the slot and would undo the step
// onto the end. The remaining distance is passed in because it cannot be measured once the walker
// is gone. The destination is kept, so asking for the same point again does nothing.
void NavCrowd::Arrive(Slot& slot, NavVec3 end, NavPolyRef endPoly, float remaining) {
    Park(slot);
    slot.hasPath = true;
    slot.arrived = true;
    slot.pathPending = false;
    slot.pathEnd = end;
    slot.gathered = true;
    slot.gatheredAt = end;
    // With a stopping distance of 1 and 0.8 remaining the agent stays where it is; with a stopping
    // distance of 0 any remainder puts it on the end.
    if (remaining > slot.params.stoppingDistance) {
        // Within the arrival tolerance but short of a smaller stopping distance: step onto the end.
        SetPosition(slot, end);
        slot.poly = endPoly;
    }
}

// Measured on first demand and kept until EditWalker or Admit drops it, so repeated questions
// about an unchanged walker cost nothing.
float NavCrowd::RemainingOnCorridor(const Slot& slot) const {
    if (!slot.remainingKnown) {
        slot.remainingOnCorridor = MeasureCorridor(slot);
        slot.remainingKnown = true;
    }
    return slot.remainingOnCorridor;
}

// The slot must be walking, as the walker is used without a null check. Adds up the legs from the
// walker through its known corners to the corridor's target.
float NavCrowd::MeasureCorridor(const Slot& slot) const {
    const dtCrowdAgent* walker = Walker(slot);
    const float* target = walker->corridor.getTarget();
    const float* previous = walker->npos;
    if (walker->ncorners == 0) {
        return dtVdist(previous, target);
    }
    float remaining = 0.0f;
    for (int i = 0; i < walker->ncorners; ++i) {
        const bool isEnd = (walker->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
        // The end corner is replaced by the corridor's own target, so that the last leg ends
        // exactly there.
        const float* corner = isEnd ? target : &walker->cornerVerts[3 * i];
        remaining += dtVdist(previous, corner);
        previous = corner;
    }
    if ((walker->cornerFlags[walker->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        // The unknown stretch is taken as a straight line, so the result can be too short but not
        // too long for that part. Legs of 3 and 4 with the target 5 beyond the last corner give
        // 12.
        remaining += dtVdist(previous, target);  // the corners beyond the next few are not known
    }
    return remaining;
}

}  // namespace orc
