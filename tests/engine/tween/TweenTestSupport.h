#pragma once

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace orc {

// Frames of 1/16 s, exact in binary, so tween timings can be checked to the frame.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 16.0;
    World world;
    FrameDriver driver{world, kFrame};
    TweenManager& tweens = world.System<TweenManager>();

    GameObject& Object(Vec3 position = {}) {
        GameObject& o = world.CreateObject("tweened");
        o.transform().SetPosition(position);
        return o;
    }
    // Frames covering `seconds` (a multiple of the frame length).
    void Run(double seconds) { driver.Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace orc
