#pragma once

#include <chrono>

namespace orc::app {

// Holds the frame rate to a target by sleeping out what is left of each frame. Vsync may already
// block in the swap; the pacer then rarely sleeps. A target of 0 or less runs unpaced.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    void Wait(int targetFps);
    // The target of the last Wait.
    int LastTarget() const { return lastTarget_; }

private:
    int lastTarget_ = 0;
    Clock::time_point next_{};
    bool started_ = false;
};

// Frame times of a run, for the closing report.
class FrameTimer {
public:
    void Add(double seconds);
    int Count() const { return count_; }
    double AverageMs() const { return count_ > 0 ? total_ * 1000.0 / count_ : 0; }
    double SlowestMs() const { return slowest_ * 1000.0; }

private:
    int count_ = 0;
    double total_ = 0;
    double slowest_ = 0;
};

}  // namespace orc::app
