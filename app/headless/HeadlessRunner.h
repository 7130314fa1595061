#pragma once

#include <functional>
#include <string>

#include "app/headless/Session.h"

namespace orc::app {

// Runs the real frame loop without a window at a fixed frame length (1/60 s of real time per
// frame), for --seconds of game time or until the game quits. `report` receives one line per
// second of game time.
int RunHeadless(Session& session, const std::function<void(const std::string&)>& report);

}  // namespace orc::app
