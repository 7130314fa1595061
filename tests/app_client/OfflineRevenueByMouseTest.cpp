// Coming back to the game hours later, in the window with the mouse: the offline revenue window
// shows what the kingdom earned while the game was closed, and "Collect" puts it in the wallet.
// The kingdom is one the bot built in a short headless run; the clock is the test's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"
#include "engine/core/World.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/items/LootManager.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/client/ByMouseTest.h"

namespace orc::app::testing {
namespace {

using game::Enums;
using Resource = Enums::ResourceType;

class OfflineRevenueByMouseTest : public ByMouseTest {
protected:
    void SetUp() override {
        game::DateTime::SetClock([this] { return now; });
        PlayAMinuteAndLeave();
        if (HasFatalFailure())
            return;
        now = now.AddHours(3);
        ByMouseTest::SetUp();
    }
    void TearDown() override { game::DateTime::SetClock({}); }

    // The bot builds the first buildings in a minute of fast headless play; leaving writes the
    // quit date.
    void PlayAMinuteAndLeave() {
        game::LootManager::ResetClassStateForTests();
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.fast = true;
        options.seed = 5;
        options.seconds = 60;
        options.dataDir = folder.Path().string();
        std::string error;
        auto session = Session::Start(options, error);
        ASSERT_NE(session, nullptr) << error;
        RunHeadless(*session, [](const std::string&) {});
        session.reset();
        // The client's run starts afresh, as a new process would.
        game::LootManager::ResetClassStateForTests();
    }

    Options ClientOptions() const override {
        Options options = ByMouseTest::ClientOptions();
        options.dataDir = folder.Path().string();
        return options;
    }

    int Amount(Resource type) const {
        return game::GlobalControl::Instance()->GetGameResource(type)->GetResourceAmount();
    }

    // The kingdom's data folder, handed to the client's harness too.
    test::TempFolder folder{"offline-by-mouse"};
    game::DateTime now = game::DateTime::Now().AddDays(-1);
};

TEST_P(OfflineRevenueByMouseTest, TheRevenueWindowAppearsAndCollectFillsTheWallet) {
    auto* window = harness->world().FindFirst<game::OfflineRevenueWindow>(true);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(harness->RunUntil([window] { return window->IsVisible(); }, 60 * 6))
        << "no offline revenue window after three hours away";
    ASSERT_TRUE(window->ShownRevenue().has_value());
    const game::OfflineRevenueData revenue = *window->ShownRevenue();
    ASSERT_EQ(revenue.resourcesEarned.size(), 3u);
    EXPECT_EQ(window->TimerTextLabel()->GetText().rfind("0d 3h ", 0), 0u)
        << window->TimerTextLabel()->GetText();
    EXPECT_EQ(harness->world().time().timeScale, 0.0f);
    std::map<Resource, int> before;
    for (const auto& [kind, amount] : revenue.resourcesEarned)
        before[kind] = Amount(kind);
    Look("offline-revenue");

    // The game clock stands still until the press, so nothing else reaches the wallet meanwhile.
    Click(OnScreen(*window->CollectButton()));
    for (const auto& [kind, amount] : revenue.resourcesEarned)
        EXPECT_EQ(Amount(kind), before[kind] + amount) << Enums::GetEnumName(kind);
    harness->Frames(40);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(harness->world().time().timeScale, 1.0f);
    Look("offline-revenue-collected");
}

INSTANTIATE_TEST_SUITE_P(Screens, OfflineRevenueByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
