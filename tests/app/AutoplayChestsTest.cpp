// The bot collects the chests no orc guards, with taps on them, and leaves the guarded ones.
#include <gtest/gtest.h>

#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/Session.h"
#include "engine/base/Random.h"
#include "engine/core/World.h"
#include "game/battle/ObjectPool.h"
#include "game/core/GlobalControl.h"
#include "game/items/ItemSchema.h"
#include "game/items/LootManager.h"
#include "game/items/PickUpLoot.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

class AutoplayChestsTest : public ::testing::Test {
protected:
    void SetUp() override { game::LootManager::ResetClassStateForTests(); }
    void TearDown() override { RandomSource::Global().Unseed(); }

    test::TempFolder dir{"chests"};
};

TEST_F(AutoplayChestsTest, TheBotOpensAChestNoOrcGuardsAndLeavesTheGuardedOnes) {
    Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 7;
    options.seconds = 60;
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
    play(8);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    // The shop's free chest of a first start is out of the way before the count is taken.
    for (int second = 0; second < 20 && hub.NextFreeChestDate().IsMinValue(); ++second)
        play(1);
    ASSERT_FALSE(hub.NextFreeChestDate().IsMinValue()) << "the bot opens the free chest";
    play(1);
    const std::size_t guarded = world.FindAll<game::PickUpLoot>().size();
    ASSERT_GT(guarded, 0u) << "the level's start-up chests lie among the orcs";

    // By the army's gathering point, far from every camp.
    auto* chest =
        game::GetPooledInstance<game::PickUpLoot>(TemplateRef{game::LootTemplates::kTreasureChest}, false);
    ASSERT_NE(chest, nullptr);
    chest->SpawnChestWithItems({-30, 0, -22}, {game::LootManager::GetItemByName("Short Bow")});
    ASSERT_TRUE(chest->CanPickUpLoot());
    const std::size_t owned = hub.GetInventory()->Items().size();
    play(6);
    EXPECT_TRUE(chest->IsInPool());
    ASSERT_EQ(hub.GetInventory()->Items().size(), owned + 1);
    EXPECT_EQ(hub.GetInventory()->Items().back()->itemSchema->name, "Short Bow");
    EXPECT_EQ(world.FindAll<game::PickUpLoot>().size(), guarded);
}

}  // namespace
}  // namespace orc::app
