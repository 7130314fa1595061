#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "app/headless/Session.h"

namespace orc::app {

// How the headless loop advances the clocks. The program runs with the defaults; a long check can
// take coarser steps to play more game time in less computing time.
struct HeadlessLoop {
    // Real seconds per frame.
    double frameSeconds = 1.0 / 60.0;
    // The game's fixed simulation step; unset keeps the world's own.
    std::optional<float> fixedStepSeconds;
    // How a paced run (one without --fast) waits for a frame's moment of real time; tests record it.
    std::function<void(std::chrono::steady_clock::time_point)> waitUntil;
    // Ends the run after the first frame for which it returns true (a check's stopping point).
    std::function<bool(World&)> until;
};

// Runs the real frame loop without a window at a fixed frame length (1/60 s per frame), for
// --seconds of game time or until the game quits. Frames keep pace with the real clock, as a
// player's game would; with --fast they follow each other as quickly as the machine allows.
// `report` receives one closing line (game time, frames, scene, objects).
//
// With --autoplay the bot plays a campaign (see Autoplay) and `report` receives one status line per
// minute of game time instead, and one line for each victory, each visit of the stage map and each
// collection of the offline revenue. The run ends when the bot has won every level at every
// difficulty.
int RunHeadless(Session& session, const std::function<void(const std::string&)>& report,
                const HeadlessLoop& loop = {});

}  // namespace orc::app
