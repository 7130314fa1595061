#include "app/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayReport.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Scenes.h"

namespace orc::app {

int RunHeadless(Session& session, const std::function<void(const std::string&)>& report,
                const HeadlessLoop& loop) {
    World& world = session.world();
    const double frame = loop.frameSeconds > 0 ? loop.frameSeconds : HeadlessLoop{}.frameSeconds;
    if (loop.fixedStepSeconds && *loop.fixedStepSeconds > 0)
        world.time().fixedDeltaTime = *loop.fixedStepSeconds;
    const double limit = session.options().seconds.value_or(0.0);
    // Frames are counted rather than clocks compared, so the run ends at the same frame whatever
    // the time scale (a paused game window still ends a timed run).
    const long long maxFrames = limit > 0 ? static_cast<long long>(std::ceil(limit / frame - 1e-9)) : -1;
    if (session.options().dev)
        Log::Warning("The developer panel needs a window; --dev does nothing in a headless run");
    std::optional<Autoplay> autoplay;
    if (session.options().autoplay)
        autoplay.emplace();
    const long long reportEvery = autoplay ? 60 : 1;
    long long frames = 0;
    long long lastReported = 0;
    bool finishReported = false;
    while (!world.QuitRequested() && !TerminationRequested() && (maxFrames < 0 || frames < maxFrames)) {
        world.Step(frame);
        ++frames;
        if (autoplay)
            autoplay->Tick(world);
        const auto gameSecond = static_cast<long long>(std::floor(world.time().time + 1e-6));
        if (gameSecond / reportEvery > lastReported) {
            lastReported = gameSecond / reportEvery;
            if (autoplay) {
                report(AutoplayReport::StatusLine(world));
            } else {
                char line[160];
                std::snprintf(line, sizeof line, "t=%llds frame=%lld scene=%s objects=%zu", gameSecond,
                              static_cast<long long>(world.time().frameCount),
                              world.scenes().ActiveSceneName().c_str(), world.ObjectCount());
                report(line);
            }
        }
        if (autoplay && autoplay->LevelFinished()) {
            if (!finishReported) {
                finishReported = true;
                report(AutoplayReport::FinishedLine(*autoplay));
            }
            // The bot has nothing to tap on the stage map: the run is over.
            if (world.scenes().ActiveSceneBuildIndex() == game::Scenes::StageMap)
                break;
        }
    }
    return 0;
}

}  // namespace orc::app
