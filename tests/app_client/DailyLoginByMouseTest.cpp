// The daily reward in the window with the mouse: the developer panel's clock moves a day on, the
// daily login window comes up with the calendar, and a click claims the reward.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/client/DeveloperPanel.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/ui/rewards/DailyLoginWindow.h"
#include "tests/support/client/ByMouseTest.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;

// Checks claiming the daily reward on two paths: a first claim after the clock is moved by the
// developer panel, and a restart after a missed day set up directly in the login data. Both wait
// for the window to become visible, click one of its claim buttons and compare the gold with the
// amount read before. The clock shift is static, so it is cleared after each test.
class DailyLoginByMouseTest : public ByMouseTest {
protected:
    void TearDown() override { game::DateTime::SetClockShift({}); }

    game::DailyLoginWindow* OpenWindow() {
        auto* window = harness->world().FindFirst<game::DailyLoginWindow>(true);
        return window != nullptr && window->IsVisible() ? window : nullptr;
    }
    bool WaitForWindow() {
        // Waits at most 300 frames and returns false on a timeout, so OpenWindow may be
        // dereferenced only after a true result.
        return harness->RunUntil([this] { return OpenWindow() != nullptr; }, 60 * 5);
    }
    int Amount(Enums::ResourceType type) {
        return game::GlobalControl::Instance()->GetGameResource(type)->GetResourceAmount();
    }
};

TEST_P(DailyLoginByMouseTest, TheClockMovedADayOnOffersDayOneAndAClickClaimsIt) {
    ClickDeveloperButton("Clock +25 h");
    const DeveloperPanel* panel = harness->client().DevPanel();
    EXPECT_EQ(panel->LastMessage(), "the clock moved 25 h forward (25 h ahead)");

    ASSERT_TRUE(WaitForWindow()) << "no daily login window a day later";
    game::DailyLoginWindow& window = *OpenWindow();
    // The game stands still while the window is open; the last check of this test makes sure that
    // claiming sets the time scale back to 1.
    EXPECT_EQ(harness->world().time().timeScale, 0.0f);
    Look("daily-login");
    const int gold = Amount(Enums::ResourceType::Gold);
    ClickAndSettle(window.ClaimRewardButton());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(Amount(Enums::ResourceType::Gold), gold + 150);
    EXPECT_EQ(harness->world().time().timeScale, 1.0f);
}

TEST_P(DailyLoginByMouseTest, AfterAMissedDayARestartAtDayOneIsAClickAway) {
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    // Replaces the hub's record in place with one dated 50 hours back, more than two whole days.
    // The start-up actions are then run by hand, so the running game evaluates the new record
    // without a restart.
    hub.GetDailyLoginData() =
        game::DailyLoginData(game::DailyLoginDataJSON{game::DateTime::Now().AddHours(-50), 3, ""});
    hub.RunStartUpActions();
    ASSERT_TRUE(WaitForWindow());
    game::DailyLoginWindow& window = *OpenWindow();
    ASSERT_TRUE(window.HasMissedReward());
    Look("daily-login-missed");
    const int gold = Amount(Enums::ResourceType::Gold);
    ClickAndSettle(window.ClaimFirstRewardButton());
    EXPECT_FALSE(window.IsOpen());
    // The restart pays the same 150 gold as the first-day claim in the test above, and the login
    // day must then be 1, not the 3 stored before.
    EXPECT_EQ(Amount(Enums::ResourceType::Gold), gold + 150);
    EXPECT_EQ(hub.GetDailyLoginData().CurrentLoginDay(), 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, DailyLoginByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
