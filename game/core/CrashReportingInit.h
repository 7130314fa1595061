#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace orc::game {

// When its scene starts, asks the hosted services (crash reporting, analytics, remote
// configuration) to check their dependencies. Nothing in the game waits for the answer.
class CrashReportingInit : public Component {
public:
    static constexpr std::string_view kAvailableStatus = "Available";

    // What to do with the answer, on the frame loop.
    static void OnDependencyStatus(const std::string& status);

protected:
    void Start() override;
};

}  // namespace orc::game
