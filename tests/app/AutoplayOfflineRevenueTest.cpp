// Coming back to a headless game hours later: the bot collects the offline revenue with the
// window's button and the runner prints what it got; without the bot the revenue is collected
// for the player so that the game clock does not stay stopped.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "app/headless/Autoplay.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "game/core/DateTime.h"
#include "game/items/LootManager.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

class AutoplayOfflineRevenueTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::LootManager::ResetClassStateForTests();
        game::DateTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        game::DateTime::SetClock({});
        RandomSource::Global().Unseed();
    }

    std::unique_ptr<Session> StartSession(double seconds, bool autoplay) {
        Options options;
        options.headless = true;
        options.autoplay = autoplay;
        options.seed = 11;
        options.seconds = seconds;
        options.dataDir = dir.Path().string();
        options.fast = true;
        std::string error;
        auto session = Session::Start(options, error);
        EXPECT_NE(session, nullptr) << error;
        return session;
    }

    std::vector<std::string> Run(double seconds, bool autoplay) {
        game::LootManager::ResetClassStateForTests();
        std::vector<std::string> lines;
        auto session = StartSession(seconds, autoplay);
        if (session == nullptr)
            return lines;
        RunHeadless(*session, [&](const std::string& line) { lines.push_back(line); });
        last = session->world().time().time;
        return lines;
    }

    test::TempFolder dir{"offline-revenue"};
    game::DateTime now = game::DateTime::Now().AddDays(-1);
    double last = 0.0;
};

TEST_F(AutoplayOfflineRevenueTest, TheBotCollectsTheRevenueAndTheRunnerPrintsIt) {
    // The bot builds its first buildings, then the player leaves for three hours.
    const std::vector<std::string> first = Run(60, true);
    for (const std::string& line : first)
        EXPECT_EQ(line.find("offline revenue"), std::string::npos) << line;

    now = now.AddHours(3);
    const std::vector<std::string> second = Run(20, true);
    const std::regex collected(
        R"(\[autoplay\] 0:0\d offline revenue collected: gold (\d+), wood \1, stone \1, experience for \d unit types?, \d items?)");
    int matches = 0;
    for (const std::string& line : second) {
        if (std::regex_match(line, collected)) {
            ++matches;
            std::printf("  %s\n", line.c_str());
        }
    }
    EXPECT_EQ(matches, 1) << (second.empty() ? "no lines" : second.front());

    // Without the bot, nobody could press "Collect": the run collects it and the clock goes on.
    now = now.AddHours(5);
    Run(20, false);
    EXPECT_GT(last, 19.0) << "the game clock kept running";
}

}  // namespace
}  // namespace orc::app
