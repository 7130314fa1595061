// The bot collects the chests no orc guards, with taps on them, and leaves the guarded ones.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/battle/ObjectPool.h"
#include "game/core/GlobalControl.h"
#include "game/items/ItemSchema.h"
#include "game/items/LootManager.h"
#include "game/items/PickUpLoot.h"
#include "tests/app/AutoplayGameTest.h"

namespace orc::app {
namespace {

using AutoplayChestsTest = AutoplayGameTest;

TEST_F(AutoplayChestsTest, TheBotOpensAChestNoOrcGuardsAndLeavesTheGuardedOnes) {
    StartGame(7, 60);
    World& world = session->world();
    Play(8);
    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    // The shop's free chest of a first start is out of the way before the count is taken.
    for (int second = 0; second < 20 && hub.NextFreeChestDate().IsMinValue(); ++second)
        Play(1);
    ASSERT_FALSE(hub.NextFreeChestDate().IsMinValue()) << "the bot opens the free chest";
    Play(1);
    const std::size_t guarded = world.FindAll<game::PickUpLoot>().size();
    ASSERT_GT(guarded, 0u) << "the level's start-up chests lie among the orcs";

    // By the army's gathering point, far from every camp.
    auto* chest =
        game::GetPooledInstance<game::PickUpLoot>(TemplateRef{game::LootTemplates::kTreasureChest}, false);
    ASSERT_NE(chest, nullptr);
    chest->SpawnChestWithItems({-30, 0, -22}, {game::LootManager::GetItemByName("Short Bow")});
    ASSERT_TRUE(chest->CanPickUpLoot());
    const std::size_t owned = hub.GetInventory()->Items().size();
    Play(6);
    EXPECT_TRUE(chest->IsInPool());
    ASSERT_EQ(hub.GetInventory()->Items().size(), owned + 1);
    EXPECT_EQ(hub.GetInventory()->Items().back()->itemSchema->name, "Short Bow");
    EXPECT_EQ(world.FindAll<game::PickUpLoot>().size(), guarded);
}

}  // namespace
}  // namespace orc::app
