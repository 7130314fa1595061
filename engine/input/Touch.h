#pragma once

#include "engine/core/Math.h"

namespace orc {

// Where a finger is in its life, as seen by the frame being run:
//   Began       touched down this frame
//   Moved       moved this frame
//   Stationary  down, and did not move this frame
//   Ended       lifted this frame (the touch is gone the next frame)
//   Canceled    taken away by the system this frame (gone the next frame)
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are screen pixels from the bottom-left corner, y up.
struct Touch {
    int fingerId = -1;
    Vec2 position{};
    Vec2 deltaPosition{};  // movement during this frame
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;  // 1 for a single tap, 2 for the second of a quick double tap, ...
};

}  // namespace orc
