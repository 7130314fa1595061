// The bot opens the shop's free chest whenever it is ready, through the shop button, the chests'
// tab and the chest's button, and reports it with a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayReport.h"
#include "app/headless/Session.h"
#include "engine/core/World.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/ui/shop/ShopWindow.h"
#include "tests/support/TempFolder.h"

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

class AutoplayShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::DateTime::SetClock([this] { return now; });
    }
    void TearDown() override { game::DateTime::SetClock(nullptr); }

    game::DateTime now =
        *game::DateTime::FromParts({2026, 7, 1, 9, 30, 0, 0, game::DateTime::Kind::Local, 120});
    test::TempFolder dir{"autoplay-shop"};
};

TEST_F(AutoplayShopTest, TheBotOpensTheFreeChestOnceADay) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 11;
    options.seconds = 120;
    options.dataDir = dir.Path().string();
    std::string error;
    auto session = Session::Start(options, error);
    ASSERT_NE(session, nullptr) << error;
    World& world = session->world();
    Autoplay bot;
    auto play = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.Step(1.0 / 60.0);
            bot.Tick(world);
        }
    };
    play(20);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    EXPECT_EQ(hub.NextFreeChestDate(), now.AddHours(24)) << "a first start's free chest is opened";
    ASSERT_EQ(Chests(bot).size(), 1u);
    const std::string line = AutoplayReport::EventLine(Chests(bot)[0], bot.Tally());
    EXPECT_NE(line.find("free chest opened: You received "), std::string::npos) << line;
    EXPECT_FALSE(game::ShopWindow::Instance()->IsOpen()) << "the bot closes the shop and plays on";

    // Not again until the day is over.
    now = now.AddHours(23);
    play(5);
    EXPECT_EQ(Chests(bot).size(), 1u);
    now = now.AddHours(1).AddSeconds(1);
    play(10);
    EXPECT_EQ(Chests(bot).size(), 2u);
    EXPECT_EQ(hub.NextFreeChestDate(), now.AddHours(24));
}

}  // namespace
}  // namespace orc::app
