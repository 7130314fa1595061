#pragma once

#include <cmath>
#include <functional>

#include "engine/core/World.h"

namespace orc {

// Runs a World's frame loop with a fixed frame length, for tests and the headless runner.
class FrameDriver {
public:
    explicit FrameDriver(World& world, double frameSeconds = 1.0 / 60.0)
        : world_(world), frame_(frameSeconds) {}

    double FrameSeconds() const { return frame_; }
    void Frames(int count) {
        for (int i = 0; i < count && !world_.QuitRequested(); ++i)
            world_.Step(frame_);
    }
    // Enough frames to cover `seconds` of real time.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / frame_ - 1e-9))); }
    // Steps until the condition holds or `maxSeconds` of real time passed; true if it held.
    bool Until(const std::function<bool()>& condition, double maxSeconds) {
        const int limit = static_cast<int>(std::ceil(maxSeconds / frame_));
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            world_.Step(frame_);
        }
        return condition();
    }

private:
    World& world_;
    double frame_;
};

}  // namespace orc
