// The bot answers the daily login window as a player would, and the headless report says so.
#include <gtest/gtest.h>

#include <string>

#include "app/headless/AutoplayReport.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/rewards/DailyLoginDataJSON.h"
#include "game/ui/rewards/DailyLoginWindow.h"
#include "tests/app/AutoplayGameTest.h"

namespace orc::app {
namespace {

// A local time on the full hour in one fixed month, so the cases differ by day and hour alone. The
// result is dereferenced unchecked, so both must be valid.
game::DateTime At(int day, int hour) {
    return *game::DateTime::FromParts({2026, 6, day, hour, 0, 0, 0, game::DateTime::Kind::Local, 0});
}

// The first two fields are the login state stored before the game starts; the other three are what
// the claim must lead to.
struct Streak {
    int day;
    game::DateTime granted;
    const char* claimed;
    bool restarted;
    int dayAfter;
};

class AutoplayDailyLoginTest : public AutoplayGameTest, public ::testing::WithParamInterface<Streak> {
protected:
    // Fixes the clock at 11:00 on day 12. The game is not started here, because the test body has
    // to write the preferences first.
    void SetUp() override {
        game::DailyLoginWindow::ResetClassStateForTests();
        game::DateTime::SetClock([] { return At(12, 11); });
    }
    void TearDown() override {
        // The session ends first, while the fixed clock still stands.
        AutoplayGameTest::TearDown();
        game::DateTime::SetClock(nullptr);
        game::DailyLoginWindow::ResetClassStateForTests();
    }
};

TEST_P(AutoplayDailyLoginTest, ClaimsTheRewardOrRestartsAfterAMissedDay) {
    const Streak& streak = GetParam();
    {
        // The inner scope closes this store before StartGame runs on the same folder.
        auto store = PreferenceStore::Open(folder / "prefs.sqlite3");
        store->SetString("PlayerPrefsVer", "0.6");
        store->SetString("DailyLogin", game::DailyLoginDataJSON{streak.granted, streak.day, ""}.ToJson());
        store->FlushSync();
    }
    StartGame(7, 30);
    World& world = session->world();
    Play(10);

    // The claim must be the first thing the bot reports.
    ASSERT_FALSE(bot.Events().empty());
    const Autoplay::Event& claim = bot.Events().front();
    ASSERT_EQ(claim.kind, Autoplay::Event::Kind::DailyReward);
    EXPECT_EQ(claim.rewardID, streak.claimed);
    EXPECT_EQ(claim.restarted, streak.restarted);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    const game::DailyLoginData& data = game::GlobalControl::Instance()->GetDailyLoginData();
    EXPECT_EQ(data.CurrentLoginDay(), streak.dayAfter);
    EXPECT_FALSE(data.HasRewardToCollect());
    EXPECT_EQ(world.time().timeScale, 1.0f) << "the game goes on";

    const std::string line = AutoplayReport::EventLine(claim, bot.Tally());
    // A search from position 0 tests the prefix: the claim falls within the first ten seconds,
    // whichever second it is.
    EXPECT_EQ(line.rfind("[autoplay] 0:0", 0), 0u) << line;
    EXPECT_NE(line.find(std::string("daily reward \"") + streak.claimed + "\" claimed"), std::string::npos)
        << line;
    EXPECT_EQ(line.find("missed") != std::string::npos, streak.restarted) << line;
}

// Day 1 granted on the 11th is followed by a login on the 12th, so the streak goes on to day 2.
// Day 3 granted on the 10th leaves the 11th without a login, so the streak falls back to day 1.
INSTANTIATE_TEST_SUITE_P(Streaks, AutoplayDailyLoginTest,
                         ::testing::Values(Streak{1, At(11, 9), "Day 2", false, 2},
                                           Streak{3, At(10, 9), "Day 1", true, 1}));

}  // namespace
}  // namespace orc::app
