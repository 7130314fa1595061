// The bot dresses every unlocked unit type in its best items through the inventory window, with
// the taps a player makes, and leaves alone what another type wears.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayReport.h"
#include "app/headless/Session.h"
#include "engine/base/Random.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/items/ItemSchema.h"
#include "game/items/LootManager.h"
#include "game/progression/UnitManager.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "game/ui/items/InventoryWindow.h"
#include "tests/app/AutoplayGameTest.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using game::Enums;
using Unit = Enums::UnitNames;
using Slot = Enums::ItemSlots;

class AutoplayItemsTest : public AutoplayGameTest {
protected:
    void SetUp() override { StartGame(5); }
    static std::string Worn(Unit unit, Slot slot) {
        const game::ItemInstance* item =
            game::GlobalControl::Instance()->GetInventory()->GetEquippedItem(unit, slot);
        return item == nullptr ? "" : item->itemSchema->name + " +" + std::to_string(item->lvl);
    }
};

TEST_F(AutoplayItemsTest, EachSlotOfEachUnlockedTypeGetsItsBestFreeItem) {
    // The first start's free chest is put off a day as soon as the hub is there: what it gives (a
    // card that unlocks another type, an item) would change what this test dresses.
    for (int frame = 0; frame < 600 && !game::GlobalControl::HasInstance(); ++frame)
        Play(1.0 / 60.0);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::GlobalControl::Instance()->SetNextFreeChestCooldown();
    Play(10);
    game::Inventory& inventory = *game::GlobalControl::Instance()->GetInventory();
    const int equippedBefore = bot.ItemsEquipped();
    const std::size_t eventsBefore = bot.Events().size();
    ASSERT_TRUE(game::DeveloperCommands::AddCards(Unit::Archer, 1).done);
    ASSERT_TRUE(game::DeveloperCommands::AddResource(Enums::ResourceType::Gold, 1000).done);
    for (const auto& [name, level] :
         std::initializer_list<std::pair<const char*, int>>{{"Iron Sword", 1},
                                                            {"Iron Sword", 4},
                                                            {"Steel Broadsword", 1},
                                                            {"Padded Vest", 2},
                                                            {"Short Bow", 6},
                                                            {"Leather Cap", 1},
                                                            {"Mystic Hood", 9}})
        ASSERT_TRUE(game::DeveloperCommands::AddItem(name, level).done) << name;
    // The Crossbowmen's cap is theirs: the Archers get another or none.
    ASSERT_TRUE(game::DeveloperCommands::AddItem("Leather Cap", 5).done);
    inventory.EquipItem(Unit::Crossbowman, *inventory.Items().back());
    Play(40);

    ASSERT_TRUE(game::UnitManager::Instance()->IsUnlocked(Unit::Archer));
    // Strength 7 x 1.1 beats 4 x 1.4: what counts is what an item adds at its level.
    EXPECT_EQ(Worn(Unit::Swordsman, Slot::Weapon), "Steel Broadsword +1");
    EXPECT_EQ(Worn(Unit::Swordsman, Slot::Torso), "Padded Vest +2");
    EXPECT_EQ(Worn(Unit::Archer, Slot::Weapon), "Short Bow +6");
    EXPECT_EQ(Worn(Unit::Archer, Slot::Head), "Leather Cap +1");
    EXPECT_EQ(Worn(Unit::Crossbowman, Slot::Head), "Leather Cap +5") << "another type's item stays put";
    EXPECT_EQ(Worn(Unit::Swordsman, Slot::Head), "") << "a Magic hood fits no Swordsman";
    EXPECT_EQ(bot.ItemsEquipped() - equippedBefore, 4);
    EXPECT_FALSE(game::InventoryWindow::Instance()->IsOpen()) << "done, the bot closed the window";

    std::vector<std::string> lines;
    for (std::size_t i = eventsBefore; i < bot.Events().size(); ++i) {
        const Autoplay::Event& event = bot.Events()[i];
        if (event.kind == Autoplay::Event::Kind::ItemEquipped)
            lines.push_back(AutoplayReport::EventLine(event, bot.Tally()));
    }
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Swordsman put on "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(" (Weapon)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].rfind("[autoplay] 0:", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace orc::app
