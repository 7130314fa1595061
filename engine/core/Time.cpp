/*
 * Gives game code static reads of the current World's clocks, through one helper that chooses
 * which TimeState to read.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace orc {
namespace {
const TimeState& Now() {
    // With no current World, readers get the defaults: zero elapsed time and frames, but a time
    // scale of 1 and a fixed step of 0.02.
    static const TimeState none{};
    World* w = World::Current();
    return w ? w->time() : none;
}
}  // namespace

float Time::DeltaTime() {
    return Now().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Now().unscaledDeltaTime;
}
float Time::TimeSinceStart() {
    // The clock itself is a double; a float loses fine steps as the value grows, which GameClock
    // avoids.
    return static_cast<float>(Now().time);
}
double Time::GameClock() {
    return Now().time;
}
float Time::UnscaledTime() {
    return static_cast<float>(Now().unscaledTime);
}
double Time::RealtimeSinceStartup() {
    return Now().realtimeSinceStartup;
}
float Time::FixedDeltaTime() {
    return Now().fixedDeltaTime;
}
float Time::TimeScale() {
    return Now().timeScale;
}
std::int64_t Time::FrameCount() {
    return Now().frameCount;
}

void Time::SetTimeScale(float scale) {
    if (World* w = World::Current())
        w->time().timeScale = scale < 0 ? 0 : scale;
}

}  // namespace orc
