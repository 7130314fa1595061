// The per-step part of NavCrowd: path searches, braking, the Detour crowd step, arrivals and
// shoving parked agents aside.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavCrowdTuning.h"
#include "engine/nav/detail/WalkerPrefetch.h"
#include "engine/nav/detail/WalkerStepper.h"

namespace orc {

using namespace nav_detail;

namespace {

NavVec3 FromArray(const float* v) {
    return {v[0], v[1], v[2]};
}

// Squared distance in the ground plane from `p` to the segment a-b.
float SegmentDistanceSquared2D(const float* p, const float* a, const float* b) {
    float t = 0.0f;
    return dtDistancePtSegSqr2D(p, a, b, t);
}

constexpr int kMaxShoveVisited = 16;

}  // namespace

// How deep two agents' discs overlap and which way the second should move to clear the first.
NavCrowd::Overlap NavCrowd::FindOverlap(const Slot& first, const Slot& second, NavVec3 offset, float contact,
                                        float tieBreak) {
    Overlap overlap;
    const float distanceSquared = offset.x * offset.x + offset.z * offset.z;
    if (distanceSquared >= contact * contact ||
        std::abs(offset.y) > std::max(first.params.height, second.params.height)) {
        return overlap;
    }
    const float distance = std::sqrt(distanceSquared);
    overlap.depth = contact - distance;
    if (distance > 1e-4f) {
        overlap.direction = {offset.x / distance, 0.0f, offset.z / distance};
        return overlap;
    }
    // Right on top of each other: step to the side of the first one's heading.
    const float speed = HorizontalDistance(first.velocity, NavVec3{});
    overlap.direction = speed > 1e-4f ? NavVec3{-first.velocity.z / speed, 0.0f, first.velocity.x / speed}
                                      : NavVec3{tieBreak, 0.0f, 0.0f};
    return overlap;
}

bool NavCrowd::MayOverlap(const ParkedBody& first, const ParkedBody& second) {
    // FindOverlap's own test on the same values, so that it finds no overlap where this finds none.
    const NavVec3 offset = second.position - first.position;
    const float contact = first.radius + second.radius;
    const float distanceSquared = offset.x * offset.x + offset.z * offset.z;
    return !(distanceSquared >= contact * contact ||
             std::abs(offset.y) > std::max(first.height, second.height));
}

void NavCrowd::Update(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    RunPathSearches();
    if (!walking_.empty()) {
        walkerCrowdIndices_.clear();
        for (const int index : walking_) {
            walkerCrowdIndices_.push_back(slots_[static_cast<std::size_t>(index)].crowdIndex);
        }
        ApplyBraking();
        for (const int index : walking_) {
            slots_[static_cast<std::size_t>(index)].remainingKnown = false;  // the step moves every walker
        }
        stepper_->Step(*crowd_, walkerCrowdIndices_, dt);
        CollectWalkers();
    }
    ShoveParkedAgents();
}

void NavCrowd::RunPathSearches() {
    int budget = settings_.pathSearchIterationsPerStep;
    const dtQueryFilter* filter = &mesh_.Filter();
    while (budget > 0) {
        if (search_.slot < 0) {
            int next = -1;
            while (!searchQueue_.empty() && next < 0) {
                const int candidate = searchQueue_.front();
                searchQueue_.pop_front();
                Slot& queued = slots_[static_cast<std::size_t>(candidate)];
                queued.queued = false;
                if (queued.used && queued.pathPending) {
                    next = candidate;
                }
            }
            if (next < 0) {
                return;
            }
            Slot& slot = slots_[static_cast<std::size_t>(next)];
            const NavPolyRef startPoly = CurrentPoly(slot);
            const dtCrowdAgent* walker = Walker(slot);
            const NavVec3 from = walker ? FromArray(walker->npos) : slot.position;
            const float startPos[3] = {from.x, from.y, from.z};
            const float endPos[3] = {slot.destination.x, slot.destination.y, slot.destination.z};
            if (dtStatusFailed(searchQuery_->initSlicedFindPath(startPoly, slot.destinationPoly, startPos,
                                                                endPos, filter))) {
                Park(slot);
                DropPath(slot);
                continue;
            }
            search_ = Search{next, slot.destinationSerial, slot.destination, slot.destinationPoly};
        }

        int done = 0;
        const dtStatus status = searchQuery_->updateSlicedFindPath(budget, &done);
        budget -= std::max(done, 1);
        if (dtStatusInProgress(status)) {
            return;  // the budget is spent; the search goes on next step
        }
        const Search finished = search_;
        search_.slot = -1;
        Slot& slot = slots_[static_cast<std::size_t>(finished.slot)];
        int count = 0;
        if (dtStatusFailed(status) ||
            dtStatusFailed(
                searchQuery_->finalizeSlicedFindPath(pathBuffer_.data(), &count, kMaxCorridorPolys)) ||
            count == 0) {
            Park(slot);
            DropPath(slot);
            continue;
        }
        if (!ApplyPath(slot, pathBuffer_.data(), count, finished.destination, finished.destinationPoly)) {
            QueueSearch(slot, true);  // the agent walked off the path's start meanwhile
            continue;
        }
        if (slot.hasDestination && finished.serial != slot.destinationSerial) {
            Pursue(slot, true);  // the destination moved while the search ran
        }
    }
}

void NavCrowd::ApplyBraking() {
    // walkerCrowdIndices_ lists walking_ as Detour agents.
    for (std::size_t w = 0; w < walking_.size(); ++w) {
        if (w + kWalkerLookAhead < walking_.size()) {
            PrefetchWalker(crowd_->getAgent(walkerCrowdIndices_[w + kWalkerLookAhead]));
        }
        const Slot& slot = slots_[static_cast<std::size_t>(walking_[w])];
        dtCrowdAgent* walker = Walker(slot);
        float cap = slot.params.speed;
        unsigned char flags = UpdateFlags(settings_.avoidance);
        const bool endInSight =
            walker->ncorners == 0 || (walker->cornerFlags[walker->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        if (walker->targetState == DT_CROWDAGENT_TARGET_VALID && endInSight && !slot.pathContinues) {
            // Halt where the path ends, or just inside the stopping distance: v = sqrt(2 a d).
            const float stop = slot.params.stoppingDistance;
            const float aim = stop > kArrivalTolerance ? stop - 0.5f * kArrivalTolerance : 0.0f;
            const float remaining = RemainingOnCorridor(slot);
            if (remaining <= stop + kFinalApproachInRadii * slot.params.radius) {
                flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
            }
            const float left = std::max(0.0f, remaining - aim);
            const float brake = std::sqrt(2.0f * slot.params.acceleration * left);
            // Detour already slows down within two radii of the end, in proportion to the distance;
            // undo that factor so the two do not multiply into a crawl.
            const float slowRadius = 2.0f * slot.params.radius;
            const float toEnd =
                walker->ncorners == 0
                    ? slowRadius
                    : dtVdist2D(walker->npos, &walker->cornerVerts[3 * (walker->ncorners - 1)]);
            const float detourScale = std::clamp(toEnd / slowRadius, 1e-3f, 1.0f);
            cap = std::min(cap, brake / detourScale);
        }
        walker->params.maxSpeed = cap;
        walker->params.updateFlags = flags;
    }
}

void NavCrowd::CollectWalkers() {
    for (std::size_t w = 0; w < walking_.size();) {
        if (w + kWalkerLookAhead < walking_.size()) {
            PrefetchWalker(Walker(slots_[static_cast<std::size_t>(walking_[w + kWalkerLookAhead])]));
        }
        Slot& slot = slots_[static_cast<std::size_t>(walking_[w])];
        const dtCrowdAgent* walker = Walker(slot);
        if (walker->state != DT_CROWDAGENT_STATE_WALKING) {
            // Lost the mesh (cannot happen on an unchanging mesh): stand where it was last valid.
            Park(slot);
            DropPath(slot);
            continue;
        }
        const float before[3] = {slot.position.x, slot.position.y, slot.position.z};
        const bool heldOff = slot.heldOff;
        slot.heldOff = false;
        SetPosition(slot, FromArray(walker->npos));
        slot.velocity = FromArray(walker->vel);
        slot.poly = walker->corridor.getFirstPoly();

        const bool endInSight =
            walker->ncorners == 0 || (walker->cornerFlags[walker->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
        if (walker->targetState != DT_CROWDAGENT_TARGET_VALID) {
            ++w;
            continue;
        }
        float remaining = RemainingOnCorridor(slot);
        if (endInSight) {
            const float reach = ArrivalReach(slot);
            bool arrived = remaining <= reach;
            if (!arrived && walker->ncorners <= 1) {
                // Fast agents may step over the arrival zone: check the whole step's segment.
                const float* end = walker->corridor.getTarget();
                arrived = SegmentDistanceSquared2D(end, before, walker->npos) <= reach * reach;
                if (arrived) {
                    remaining = std::sqrt(SegmentDistanceSquared2D(end, before, walker->npos));
                }
            }
            if (arrived) {
                const std::size_t countBefore = walking_.size();
                FinishWalk(slot);
                if (walking_.size() < countBefore) {
                    continue;  // this entry now holds the next walker
                }
                ++w;
                continue;
            }
        }
        const bool finalApproach = endInSight && remaining <= slot.params.stoppingDistance +
                                                                  kFinalApproachInRadii * slot.params.radius;
        if (!slot.pathPending && !slot.pathContinues && (finalApproach || heldOff)) {
            if (remaining < slot.bestRemaining - kStallProgress) {
                slot.bestRemaining = remaining;
                slot.stalledSteps = 0;
            } else if (++slot.stalledSteps >= kStallSteps) {
                Park(slot);  // crowded off its end: give up here
                DropPath(slot);
                slot.gathered = true;
                slot.gatheredAt = slot.pathEnd;
                if (!slot.settling) {
                    slot.settling = true;
                    settling_.push_back(SlotIndex(slot));
                }
                continue;
            }
        }
        ++w;
    }
}

void NavCrowd::FinishWalk(Slot& slot) {
    const dtCrowdAgent* walker = Walker(slot);
    const NavVec3 end = FromArray(walker->corridor.getTarget());
    const NavPolyRef endPoly = walker->corridor.getLastPoly();
    if (slot.pathPending) {
        // Reached the old end while the path to a new destination is still searched: wait there.
        Park(slot);
        slot.hasPath = false;
        return;
    }
    if (slot.pathContinues) {
        Park(slot);
        QueueSearch(slot, true);
        return;
    }
    Arrive(slot, end, endPoly, Distance(FromArray(walker->npos), end));
}

void NavCrowd::ShoveParkedAgents() {
    if (walking_.empty() && settling_.empty()) {
        return;
    }
    parkedGrid_.Begin();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.used && slot.enabled && slot.crowdIndex < 0) {
            parkedGrid_.Add(static_cast<int>(i), slot.position.x, slot.position.z);
            parkedBodies_[i] = {slot.position, slot.params.radius, slot.params.height};
        }
    }
    parkedGrid_.Finish();
    if (parkedGrid_.Empty()) {
        settling_.clear();
        return;
    }

    shoved_.clear();
    auto push = [&](int index, NavVec3 by) {
        NavVec3& shove = shoves_[static_cast<std::size_t>(index)];
        if (shove == NavVec3{}) {
            shoved_.push_back(index);
        }
        shove = shove + by;
    };
    auto tentative = [&](int index) {
        return slots_[static_cast<std::size_t>(index)].position + shoves_[static_cast<std::size_t>(index)];
    };

    // Walkers keep their line and push parked agents out of their way, except those gathered at the
    // walker's own end: they hold it off, so that it stops at their edge (and soon gives up, as when
    // walkers hold it off) instead of pressing into them and squeezing them onto each other.
    const dtQueryFilter* filter = &mesh_.Filter();
    for (const int index : walking_) {
        Slot& walker = slots_[static_cast<std::size_t>(index)];
        const float reach = walker.params.radius + settings_.maxAgentRadius;
        const ParkedBody self{walker.position, walker.params.radius, walker.params.height};
        NavVec3 heldOff;
        parkedGrid_.ForEachNear(walker.position.x, walker.position.z, reach, [&](int other) {
            if (!MayOverlap(self, parkedBodies_[static_cast<std::size_t>(other)])) {
                return;
            }
            const Slot& parked = slots_[static_cast<std::size_t>(other)];
            const float contact = walker.params.radius + parked.params.radius;
            const Overlap overlap = FindOverlap(walker, parked, parked.position - walker.position, contact);
            if (overlap.depth <= 0.0f) {
                return;
            }
            if (parked.gathered && HorizontalDistance(parked.gatheredAt, walker.pathEnd) <= contact) {
                heldOff = heldOff - overlap.direction * overlap.depth;
            } else {
                push(other, overlap.direction * overlap.depth);
            }
        });
        if (heldOff != NavVec3{}) {
            dtCrowdAgent* agent = EditWalker(walker);
            const float to[3] = {agent->npos[0] + heldOff.x, agent->npos[1], agent->npos[2] + heldOff.z};
            agent->corridor.movePosition(to, searchQuery_.get(), filter);
            dtVcopy(agent->npos, agent->corridor.getPos());
            SetPosition(walker, FromArray(agent->npos));
            walker.poly = agent->corridor.getFirstPoly();
            walker.heldOff = true;
        }
    }

    // A pushed agent makes room among the parked ones it now overlaps, half each, so that agents
    // pushed ahead of a walker spread instead of piling up on one spot.
    const std::size_t pushedByWalkers = shoved_.size();
    for (std::size_t k = 0; k < pushedByWalkers; ++k) {
        const int index = shoved_[k];
        const Slot& pushed = slots_[static_cast<std::size_t>(index)];
        const NavVec3 at = tentative(index);
        const float reach = pushed.params.radius + settings_.maxAgentRadius;
        parkedGrid_.ForEachNear(at.x, at.z, reach, [&](int other) {
            if (other == index) {
                return;
            }
            const Slot& parked = slots_[static_cast<std::size_t>(other)];
            const float contact = pushed.params.radius + parked.params.radius;
            const Overlap overlap = FindOverlap(pushed, parked, tentative(other) - tentative(index), contact,
                                                other < index ? 1.0f : -1.0f);
            if (overlap.depth > 0.0f) {
                push(other, overlap.direction * (0.5f * overlap.depth));
                push(index, overlap.direction * (-0.5f * overlap.depth));
            }
        });
    }

    // Agents that gave up their end among others, and those they moved, step apart from the parked
    // ones they overlap, half each, step after step until none overlaps: a squad's last comers must
    // not stay inside those that came before them.
    settleNext_.clear();
    for (const int index : settling_) {
        Slot& settler = slots_[static_cast<std::size_t>(index)];
        settler.settling = false;
        if (!settler.used || !settler.enabled || settler.crowdIndex >= 0) {
            continue;
        }
        const NavVec3 at = tentative(index);
        const float reach = settler.params.radius + settings_.maxAgentRadius;
        parkedGrid_.ForEachNear(at.x, at.z, reach, [&](int other) {
            if (other == index) {
                return;
            }
            const Slot& parked = slots_[static_cast<std::size_t>(other)];
            const float contact = settler.params.radius + parked.params.radius;
            const Overlap overlap = FindOverlap(settler, parked, tentative(other) - tentative(index), contact,
                                                other < index ? 1.0f : -1.0f);
            if (overlap.depth > kSettledOverlap) {
                // One standing on the end it arrived at keeps its place if the other can move.
                const float share = parked.arrived == settler.arrived ? 0.5f : (parked.arrived ? 0.0f : 1.0f);
                push(other, overlap.direction * (share * overlap.depth));
                push(index, overlap.direction * ((share - 1.0f) * overlap.depth));
                for (const int moved : {index, other}) {
                    Slot& slot = slots_[static_cast<std::size_t>(moved)];
                    if (!slot.settling) {
                        slot.settling = true;
                        settleNext_.push_back(moved);
                    }
                }
            }
        });
    }
    settling_.swap(settleNext_);

    for (const int index : shoved_) {
        Slot& slot = slots_[static_cast<std::size_t>(index)];
        NavVec3& shove = shoves_[static_cast<std::size_t>(index)];
        const NavVec3 by = shove;
        shove = NavVec3{};
        if (!MoveParkedAlongMesh(slot, by)) {
            continue;
        }
        if (slot.arrived && Distance(slot.position, slot.pathEnd) > ArrivalReach(slot)) {
            DropPath(slot);  // pushed off its end: it stands where it was pushed, as if stopped
            slot.gathered = true;
        }
    }
}

bool NavCrowd::MoveParkedAlongMesh(Slot& slot, NavVec3 by) {
    const float from[3] = {slot.position.x, slot.position.y, slot.position.z};
    const float to[3] = {slot.position.x + by.x, slot.position.y, slot.position.z + by.z};
    float result[3] = {};
    dtPolyRef visited[kMaxShoveVisited];
    int visitedCount = 0;
    if (dtStatusFailed(searchQuery_->moveAlongSurface(slot.poly, from, to, &mesh_.Filter(), result, visited,
                                                      &visitedCount, kMaxShoveVisited)) ||
        visitedCount == 0) {
        return false;
    }
    slot.poly = visited[visitedCount - 1];
    float height = slot.position.y;
    searchQuery_->getPolyHeight(slot.poly, result, &height);
    SetPosition(slot, {result[0], height, result[2]});
    return true;
}

}  // namespace orc
