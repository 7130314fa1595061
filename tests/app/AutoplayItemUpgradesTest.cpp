// The bot spends its upgrade scrolls on items through the upgrade window, with the taps a player
// makes, and reports every attempt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayItemUpgrades.h"
#include "app/headless/AutoplayReport.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/items/LootManager.h"
#include "game/items/SelectItemWindow.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "game/ui/items/InventoryWindow.h"
#include "tests/app/AutoplayGameTest.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using game::Enums;
using namespace game::items_test;

// One inventory grows step by step, and each check builds on the items added before it. The
// results are compared by address, so the references taken from AddItem must stay valid through
// later additions.
TEST(AutoplayItemChoiceTest, TheBestChanceGoesFirstAndAWornItemIsNeverRiskedWithoutAStone) {
    const game::EquippableItemSchema cap = MakeEquippable("Cap", Slot::Head, 10.0f);
    const game::EquippableItemSchema bow = MakeEquippable("Bow", Slot::Weapon, 0.0f, 4.0f);
    game::FunctionalItemSchema stone;
    stone.name = "Upgrade Stone";
    stone.itemType = Enums::FunctionalItemTypes::UpgradeStone;
    game::Inventory inventory;
    // With nothing to upgrade the choice is null.
    EXPECT_EQ(AutoplayItemUpgrades::ChooseItem(inventory), nullptr);
    // Being worn is what rules the cap out here: at +6 it could be lost, and there is no stone yet
    // to keep it.
    game::ItemInstance& wornCap = inventory.AddItem(game::ItemInstance(&cap, 6));
    inventory.EquipItem(Unit::Archer, wornCap);
    EXPECT_EQ(AutoplayItemUpgrades::ChooseItem(inventory), nullptr) << "a 30% chance would cost the Archers";
    // The bow at +8 is worn by nobody, so it is chosen even without a stone.
    const game::ItemInstance& spareBow = inventory.AddItem(game::ItemInstance(&bow, 8));
    EXPECT_EQ(AutoplayItemUpgrades::ChooseItem(inventory), &spareBow) << "a spare may be risked";
    // The stone brings the worn cap back into the choice, where its chance at +6 beats the spare
    // bow's at +8.
    inventory.AddItem(game::ItemInstance(&stone, 1));
    EXPECT_EQ(AutoplayItemUpgrades::ChooseItem(inventory), &wornCap) << "with a stone the better chance wins";
    // At +2 the upgrade is sure, so this bow overtakes both earlier candidates.
    const game::ItemInstance& sureBow = inventory.AddItem(game::ItemInstance(&bow, 2));
    EXPECT_EQ(AutoplayItemUpgrades::ChooseItem(inventory), &sureBow);
    // A bow at +10 has no level left to gain, so adding it must not change the answer.
    inventory.AddItem(game::ItemInstance(&bow, 10));
    EXPECT_EQ(AutoplayItemUpgrades::ChooseItem(inventory), &sureBow) << "the top level is never chosen";
}

class AutoplayItemUpgradesTest : public AutoplayGameTest {
protected:
    void SetUp() override { StartGame(11); }
    // Counts inventory entries by schema name, worn or not, at any level.
    int CountOf(const std::string& name) {
        int count = 0;
        for (const auto& item : game::GlobalControl::Instance()->GetInventory()->Items())
            count += item->itemSchema->name == name ? 1 : 0;
        return count;
    }
    std::vector<std::string> UpgradeLines() {
        std::vector<std::string> lines;
        for (const Autoplay::Event& event : bot.Events()) {
            // Cuts off the "[autoplay] m:ss " prefix: 11 characters up to the time, 4 for the time
            // and 1 space. This holds below ten minutes of game time, and the test using it plays
            // 70 seconds.
            if (event.kind == Autoplay::Event::Kind::ItemUpgrade)
                lines.push_back(AutoplayReport::EventLine(event, bot.Tally()).substr(16));
        }
        return lines;
    }
};

TEST_F(AutoplayItemUpgradesTest, ScrollsGoOnTheWornBowAndTheModifierOnlyWhereItCouldFail) {
    ScopedLogCapture log;
    Play(10);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::Inventory& inventory = *game::GlobalControl::Instance()->GetInventory();
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Short Bow", 2).done);
    // The item just added stands last, so the bow has to be picked up before the cap is added.
    game::ItemInstance& bow = *inventory.Items().back();
    inventory.EquipItem(Enums::UnitNames::Archer, bow);
    // The unworn cap at +5 competes with the bow for the scroll.
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Leather Cap", 5).done);
    // The bot acts only during Play, so it meets the bow, the cap and the upgrade items together.
    ASSERT_TRUE(game::DeveloperCommands::AddFunctionalItems().done);
    Play(20);
    // One scroll takes the bow from +2 to +3 and is used up, which ends the round.
    EXPECT_EQ(bow.lvl, 3) << "the sure upgrade of the worn bow first";
    EXPECT_EQ(CountOf("Upgrade Scroll"), 0);
    EXPECT_EQ(CountOf("Upgrade Modifier"), 1) << "a sure attempt needs no modifier";
    EXPECT_EQ(CountOf("Upgrade Stone"), 1);
    EXPECT_FALSE(game::UpgradeItemWindow::Instance()->IsOpen())
        << "out of scrolls, the bot closed the window";
    EXPECT_FALSE(game::InventoryWindow::Instance()->IsOpen()) << "and the inventory it came through";

    // From +3 the bow succeeds nine times in ten, with the modifier always.
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Upgrade Scroll").done);
    // The modifier and the stone are left from the first round, so a single new scroll is enough
    // for another attempt.
    Play(40);
    EXPECT_EQ(bow.lvl, 4);
    EXPECT_EQ(CountOf("Upgrade Modifier"), 0);
    EXPECT_EQ(CountOf("Upgrade Stone"), 1) << "the modifier made the attempt sure";
    EXPECT_FALSE(game::UpgradeItemWindow::Instance()->IsOpen());
    EXPECT_FALSE(game::SelectItemWindow::Instance()->IsOpen());
    // The exact list also proves that the cap was never tried.
    EXPECT_EQ(UpgradeLines(), (std::vector<std::string>{"item upgrade: Short Bow +2 became +3",
                                                        "item upgrade: Short Bow +3 became +4"}));
}

// The event is filled in by hand, so the wording is tested without running a game.
TEST(AutoplayReportTest, AFailedUpgradeSaysWhatBecameOfTheItem) {
    Autoplay::Event event;
    event.kind = Autoplay::Event::Kind::ItemUpgrade;
    // 425 seconds are 7 minutes and 5 seconds, printed as 7:05 with the seconds padded to two
    // digits.
    event.gameSeconds = 425;
    event.itemName = "Oak Staff";
    event.itemLevel = 7;
    event.upgraded = false;
    event.itemKept = true;
    EXPECT_EQ(AutoplayReport::EventLine(event, {}),
              "[autoplay] 7:05 item upgrade: Oak Staff +7 failed, kept by the stone");
    // Only this flag changes between the two checks, so it alone decides how the line ends.
    event.itemKept = false;
    EXPECT_EQ(AutoplayReport::EventLine(event, {}),
              "[autoplay] 7:05 item upgrade: Oak Staff +7 failed and was destroyed");
}

}  // namespace
}  // namespace orc::app
