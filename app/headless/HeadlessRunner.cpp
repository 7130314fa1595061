#include "app/headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>
#include <thread>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayReport.h"
#include "app/headless/AutoplayShellWindows.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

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
    // The command line bounds --seconds; a loop with a very short frame still never counts past
    // what a frame counter holds.
    const double wantedFrames = limit > 0 ? std::ceil(limit / frame - 1e-9) : -1.0;
    const long long maxFrames =
        wantedFrames < 9.0e18 ? static_cast<long long>(wantedFrames) : 9'000'000'000'000'000'000LL;
    if (session.options().dev)
        Log::Warning("The developer panel needs a window; --dev does nothing in a headless run");
    std::optional<Autoplay> autoplay;
    if (session.options().autoplay)
        autoplay.emplace();
    using Clock = std::chrono::steady_clock;
    const bool paced = !session.options().fast;
    const auto waitUntil =
        loop.waitUntil ? loop.waitUntil : [](Clock::time_point t) { std::this_thread::sleep_until(t); };
    const auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
    // A machine that falls behind (a slow frame, a suspended process) carries on from now rather than
    // racing through the missed frames.
    const auto mostBehind = std::chrono::milliseconds(250);
    Clock::time_point nextFrame = Clock::now();
    long long frames = 0;
    long long lastMinute = 0;
    std::size_t eventsReported = 0;
    while (!world.QuitRequested() && !TerminationRequested() && (maxFrames < 0 || frames < maxFrames)) {
        if (paced) {
            nextFrame += frameLength;
            const auto now = Clock::now();
            if (now - nextFrame > mostBehind)
                nextFrame = now;
            waitUntil(nextFrame);
        }
        world.Step(frame);
        ++frames;
        if (!autoplay)
            DismissClockStoppingWindows();
        if (autoplay) {
            autoplay->Tick(world);
            const auto gameMinute = static_cast<long long>(std::floor(world.time().time + 1e-6)) / 60;
            if (gameMinute > lastMinute) {
                lastMinute = gameMinute;
                report(AutoplayReport::StatusLine(world));
            }
        }
        if (autoplay) {
            const auto& events = autoplay->Events();
            for (; eventsReported < events.size(); ++eventsReported)
                report(AutoplayReport::EventLine(events[eventsReported], autoplay->Tally()));
            if (autoplay->CampaignDone())
                break;
        }
        if (loop.until && loop.until(world))
            break;
    }
    if (!autoplay) {
        char line[160];
        std::snprintf(line, sizeof line, "t=%.0fs frame=%lld scene=%s objects=%zu",
                      std::floor(world.time().time + 1e-6), static_cast<long long>(world.time().frameCount),
                      world.scenes().ActiveSceneName().c_str(), world.ObjectCount());
        report(line);
    }
    return 0;
}

}  // namespace orc::app
