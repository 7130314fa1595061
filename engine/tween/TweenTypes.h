#pragma once

#include <functional>

namespace orc {

// How a tween with more than one loop starts its next loop: from the beginning again, or
// by playing backwards (so a two-loop yo-yo ends where it started).
enum class LoopType { Restart, Yoyo };

// A loop count of kInfiniteLoops never completes; kill it to stop it.
inline constexpr int kInfiniteLoops = -1;

using TweenCallback = std::function<void()>;

}  // namespace orc
