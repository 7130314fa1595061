#pragma once

#include <cstdint>

namespace orc {

// The clocks of one World. Game time is scaled by `timeScale`; real time is not.
struct TimeState {
    double time = 0;      // game clock, seconds
    float deltaTime = 0;  // game seconds of this frame (fixedDeltaTime inside a fixed step)
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;  // real clock; advanced by the frame driver
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;  // one slow frame never runs more than this much game time
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

// Static reads of the current World's clocks, for game code.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeSinceStart();  // the game clock
    static double GameClock();
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are treated as 0
    static std::int64_t FrameCount();
};

}  // namespace orc
