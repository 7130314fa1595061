#include "app/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"

namespace orc::app {

int RunHeadless(Session& session, const std::function<void(const std::string&)>& report) {
    World& world = session.world();
    constexpr double kFrame = 1.0 / 60.0;
    const double limit = session.options().seconds.value_or(0.0);
    // Frames are counted rather than clocks compared, so the run ends at the same frame whatever
    // the time scale (a paused game window still ends a timed run).
    const long long maxFrames = limit > 0 ? static_cast<long long>(std::ceil(limit / kFrame - 1e-9)) : -1;
    long long frames = 0;
    long long lastReported = 0;
    while (!world.QuitRequested() && !TerminationRequested() && (maxFrames < 0 || frames < maxFrames)) {
        world.Step(kFrame);
        ++frames;
        const auto gameSecond = static_cast<long long>(std::floor(world.time().time + 1e-6));
        if (gameSecond > lastReported) {
            lastReported = gameSecond;
            char line[160];
            std::snprintf(line, sizeof line, "t=%llds frame=%lld scene=%s objects=%zu", gameSecond,
                          static_cast<long long>(world.time().frameCount), world.scenes().ActiveSceneName().c_str(),
                          world.ObjectCount());
            report(line);
        }
    }
    return 0;
}

}  // namespace orc::app
