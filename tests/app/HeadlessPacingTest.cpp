#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using Clock = std::chrono::steady_clock;

class HeadlessPacing : public ::testing::Test {
protected:
    // Runs `seconds` of game time headless and returns how often the runner waited for the clock
    // and the lines it reported.
    struct Run {
        std::vector<Clock::time_point> waits;
        std::vector<std::string> lines;
    };
    Run RunFor(double seconds, bool fast) {
        Options options;
        options.headless = true;
        options.seconds = seconds;
        options.fast = fast;
        options.dataDir = folder_.string();
        std::string error;
        auto session = Session::Start(options, error);
        EXPECT_NE(session, nullptr) << error;
        Run run;
        if (!session)
            return run;
        HeadlessLoop loop;
        loop.waitUntil = [&](Clock::time_point t) { run.waits.push_back(t); };
        EXPECT_EQ(RunHeadless(
                      *session, [&](const std::string& line) { run.lines.push_back(line); }, loop),
                  0);
        return run;
    }

    ScopedLogCapture log_;
    test::TempFolder temp_{"pacing"};
    std::filesystem::path folder_ = temp_.Path();
};

TEST_F(HeadlessPacing, WithoutFastEachFrameWaitsForItsMomentOfRealTime) {
    const Run run = RunFor(3.0, /*fast=*/false);
    ASSERT_EQ(run.waits.size(), 180u);
    // A frame of real time apart, never less; more only where a slow frame made the run start over
    // from the real clock (the recorder itself never sleeps).
    int exact = 0;
    for (std::size_t i = 1; i < run.waits.size(); ++i) {
        const auto gap = std::chrono::duration<double>(run.waits[i] - run.waits[i - 1]).count();
        EXPECT_GE(gap, 1.0 / 60.0 - 1e-6) << "frame " << i;
        exact += std::abs(gap - 1.0 / 60.0) < 1e-6 ? 1 : 0;
    }
    EXPECT_GE(exact, 170);
}

TEST_F(HeadlessPacing, FastNeverWaitsAndAPlainRunReportsOnlyWhereItEnded) {
    const Run run = RunFor(3.0, /*fast=*/true);
    EXPECT_TRUE(run.waits.empty());
    // No line per game second: a long run would print thousands. One closing line says where it got.
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0].rfind("t=3s frame=180 scene=", 0), 0u) << run.lines[0];
}

}  // namespace
}  // namespace orc::app
