#include "app/client/FramePacer.h"

#include <algorithm>
#include <thread>

namespace orc::app {

void FramePacer::Wait(int targetFps) {
    lastTarget_ = targetFps;
    if (targetFps <= 0) {
        started_ = false;
        return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
    const auto now = Clock::now();
    if (!started_ || now - next_ > period * 4) {
        // First frame, or far behind (a stall, a dragged window): start counting afresh rather
        // than racing to catch up.
        next_ = now + period;
        started_ = true;
        return;
    }
    if (now < next_)
        std::this_thread::sleep_until(next_);
    next_ += period;
}

void FrameTimer::Add(double seconds) {
    ++count_;
    total_ += seconds;
    slowest_ = std::max(slowest_, seconds);
}

}  // namespace orc::app
