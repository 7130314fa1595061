#pragma once

#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include "engine/nav/NavCrowd.h"

namespace orc::nav_detail {

// An agent this close to the end of its path has arrived even with a stopping distance of zero.
inline constexpr float kArrivalTolerance = 0.05f;
// A new destination this close to the current path end moves the end of the corridor instead of
// searching again (a chased target that moved), provided the moved end lands within
// `kRetargetTolerance` of it. After `kRetargetsBeforeReplan` such moves the corridor, stretched along
// the target's track, is searched afresh in the background.
inline constexpr float kRetargetReach = 2.0f;
inline constexpr float kRetargetTolerance = 0.01f;
inline constexpr int kRetargetsBeforeReplan = 100;
// A moved destination that the corridor's end reaches in the ground plane is taken as snapped onto
// the mesh when the mesh lies this close under or over it (no other ground can be nearer).
inline constexpr float kRetargetSnapHeight = 0.5f;
// Detour's corridors hold 256 polygons and must be given fewer.
inline constexpr int kMaxCorridorPolys = 255;
inline constexpr int kArrivalCheckCorners = 4;
inline constexpr float kMinAgentSize = 0.01f;
inline constexpr float kSeparationWeight = 2.0f;
inline constexpr float kPathOptimizationRangeInRadii = 30.0f;
// Within this many radii (beyond the stopping distance) of its end an agent heads straight in.
// Velocity sampling keeps a radius away from the mesh's edges, and ends snapped onto an edge (a
// destination inside an obstacle) would otherwise never be reached.
inline constexpr float kFinalApproachInRadii = 3.0f;
// An agent on its final approach (or held off by agents gathered at its end) that gets no closer than
// this over `kStallSteps` steps is kept from its end by the others (a squad sent to one point) and
// gives up there.
inline constexpr float kStallProgress = 0.02f;
inline constexpr int kStallSteps = 25;
// Parked agents that gave up among others step apart until they overlap no more than this.
inline constexpr float kSettledOverlap = 0.01f;

// Staggered walker updates (see WalkerStepper): a walker samples its avoidance velocity every
// `kAvoidanceInterval` steps (80 ms on the fixed step, about a soldier's reaction time) and pulls its
// corners along the corridor every `kCornerInterval` steps, and every step within
// `kCornerRefreshInRadii` radii plus the ground it covers in a corner interval of its next corner.
inline constexpr int kAvoidanceInterval = 4;
inline constexpr int kCornerInterval = 8;
inline constexpr float kCornerRefreshInRadii = 2.0f;
// Detour's own constants for the parts the stepper takes over: topology repair for the one walker
// waiting longest once it has waited this long, walls re-read after moving a quarter of the query
// range, collisions resolved in four passes, each moving overlapping agents 70 % of the way apart.
inline constexpr float kTopologyOptimizeSeconds = 0.5f;
inline constexpr float kBoundaryRefreshInRanges = 0.25f;
inline constexpr int kCollisionPasses = 4;
inline constexpr float kCollisionResolveFactor = 0.7f;

// Velocity sampling presets, from coarse to fine (Detour's adaptive sampler: directions per ring,
// rings, refinement depth).
inline dtObstacleAvoidanceParams AvoidancePreset(NavAvoidanceQuality quality) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    switch (quality) {
        case NavAvoidanceQuality::Off:
        case NavAvoidanceQuality::Low:
            break;
        case NavAvoidanceQuality::Medium:
            p.adaptiveDepth = 2;
            break;
        case NavAvoidanceQuality::High:
            p.adaptiveDivs = 7;
            p.adaptiveRings = 3;
            p.adaptiveDepth = 3;
            break;
    }
    return p;
}

// Turn anticipation is cheap; topology repair is throttled by Detour to one agent per step. The
// per-step visibility shortcut is left out (it raycasts for every walker every step), and so is
// separation, which keeps agents bound for one point circling it instead of arriving.
inline unsigned char UpdateFlags(NavAvoidanceQuality quality) {
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (quality != NavAvoidanceQuality::Off) {
        flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    return flags;
}

}  // namespace orc::nav_detail
