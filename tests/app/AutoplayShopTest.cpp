// The bot opens the shop's free chest whenever it is ready, through the shop button, the chests'
// tab and the chest's button, and reports it with a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless/AutoplayReport.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/ui/shop/ShopWindow.h"
#include "tests/app/AutoplayGameTest.h"

namespace orc::app {
namespace {

std::vector<Autoplay::Event> Chests(const Autoplay& bot) {
    std::vector<Autoplay::Event> chests;
    for (const Autoplay::Event& event : bot.Events()) {
        if (event.kind == Autoplay::Event::Kind::FreeChest)
            chests.push_back(event);
    }
    return chests;
}

class AutoplayShopTest : public AutoplayGameTest {
protected:
    void SetUp() override {
        game::DateTime::SetClock([this] { return now; });
    }
    void TearDown() override {
        AutoplayGameTest::TearDown();
        game::DateTime::SetClock(nullptr);
    }

    game::DateTime now =
        *game::DateTime::FromParts({2026, 7, 1, 9, 30, 0, 0, game::DateTime::Kind::Local, 120});
};

TEST_F(AutoplayShopTest, TheBotOpensTheFreeChestOnceADay) {
    StartGame(11, 120);
    Play(20);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    EXPECT_EQ(hub.NextFreeChestDate(), now.AddHours(24)) << "a first start's free chest is opened";
    ASSERT_EQ(Chests(bot).size(), 1u);
    const std::string line = AutoplayReport::EventLine(Chests(bot)[0], bot.Tally());
    EXPECT_NE(line.find("free chest opened: You received "), std::string::npos) << line;
    EXPECT_FALSE(game::ShopWindow::Instance()->IsOpen()) << "the bot closes the shop and plays on";

    // Not again until the day is over.
    now = now.AddHours(23);
    Play(5);
    EXPECT_EQ(Chests(bot).size(), 1u);
    now = now.AddHours(1).AddSeconds(1);
    Play(10);
    EXPECT_EQ(Chests(bot).size(), 2u);
    EXPECT_EQ(hub.NextFreeChestDate(), now.AddHours(24));
}

}  // namespace
}  // namespace orc::app
