#pragma once

#include <string>

namespace orc::app::testing {

// A virtual X display for the whole test program, started on first use on a free display
// number (Xvfb picks it) and stopped when the program ends. DISPLAY is set to it.
class XvfbDisplay {
public:
    // True once the display answers; otherwise `why` says what went wrong (for GTEST_SKIP).
    static bool Ensure(std::string& why);
};

}  // namespace orc::app::testing
