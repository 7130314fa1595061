/*
 * Shared helpers for the navigation tests: simple ground, mesh building that reports failure to
 * the running test, and fixed-step crowd simulation.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshBuilder.h"

namespace orc::nav_test {

// Seconds per crowd update, so 50 steps make one simulated second.
inline constexpr float kStep = 0.02f;

// The rectangle is given by two opposite corners, the first at the origin, so Field(40) spans 0 to
// 40 on x and z.
inline NavGroundRect Field(float size, float height = 0.0f) {
    return {0.0f, 0.0f, size, size, height};
}

// Horizontal distance from `p` to an axis-aligned box footprint (0 inside).
inline float DistanceToBox(NavVec3 p, const NavBoxObstacle& box) {
    const float dx = std::max(std::abs(p.x - box.center.x) - box.halfSizeX, 0.0f);
    const float dz = std::max(std::abs(p.z - box.center.z) - box.halfSizeZ, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// Returns null after a failed build, because a fatal gtest assertion cannot be used in a function
// that returns a value. Callers must check the pointer.
inline std::unique_ptr<NavMesh> BuildOrFail(const NavMeshInput& input,
                                            const NavMeshBuildSettings& settings = {}) {
    NavMeshBuildResult result = NavMeshBuilder::Build(input, settings);
    EXPECT_TRUE(result) << result.error;
    return std::move(result.mesh);
}

// Steps the crowd until `done` holds; the number of steps taken, or -1 after `maxSteps`.
inline int StepUntil(NavCrowd& crowd, const std::function<bool()>& done, int maxSteps,
                     const std::function<void()>& eachStep = {}) {
    // The condition is tested after the update, so a crowd that already meets it still takes one
    // step and gives 1.
    for (int step = 1; step <= maxSteps; ++step) {
        crowd.Update(kStep);
        if (eachStep) {
            eachStep();
        }
        if (done()) {
            return step;
        }
    }
    return -1;
}

inline bool Arrived(const NavCrowd& crowd, NavAgentId id) {
    return !crowd.PathPending(id) && crowd.HasPath(id) &&
           crowd.RemainingDistance(id) <= crowd.StoppingDistance(id) && Length(crowd.Velocity(id)) == 0.0f;
}

}  // namespace orc::nav_test
