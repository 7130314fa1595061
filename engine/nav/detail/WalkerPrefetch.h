#pragma once

#include <DetourCrowd.h>

#include <cstddef>

namespace orc::nav_detail {

// Detour's agents are large (some 600 bytes), and the walkers' own order, which decides the
// results of the passes that follow it, is scattered over Detour's agent array: such a pass waits
// for memory at every walker unless it asks for the walkers a few places ahead. These are the parts
// of an agent that the per-step passes read.
inline constexpr std::size_t kWalkerLookAhead = 4;

inline void PrefetchWalker(const dtCrowdAgent* agent) {
    __builtin_prefetch(agent);         // state, corridor, wall centre
    __builtin_prefetch(&agent->npos);  // position, wish
    __builtin_prefetch(&agent->vel);   // velocity, parameters
    __builtin_prefetch(&agent->cornerVerts);
    __builtin_prefetch(&agent->targetState);  // corner count, target
}

}  // namespace orc::nav_detail
