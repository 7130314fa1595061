// A player coming back a day later, in the window with the mouse: the daily reward and the offline
// revenue come up one after the other and are collected, then the shop's free chest is opened and
// a stack of wood bought. The day passes through the developer panel's clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/client/DeveloperPanel.h"
#include "engine/ui/Button.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/progression/UnitManager.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/TopBar.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/rewards/DailyLoginWindow.h"
#include "game/ui/shop/ShopCard.h"
#include "game/ui/shop/ShopChestCard.h"
#include "game/ui/shop/ShopWindow.h"
#include "tests/support/client/ByMouseTest.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;
using Resource = Enums::ResourceType;

// Runs one returning-player session through real clicks, where each stage depends on the one
// before. The developer panel's button shifts the clock, which brings up the daily reward;
// claiming that lets the offline revenue window appear, and collecting it leaves the way clear for
// the shop. The helpers poll the world for a visible window and read the balances. Every payout is
// checked as a difference from a balance read just before the click, so the test needs no
// particular starting amounts.
class ComingBackByMouseTest : public ByMouseTest {
protected:
    // The clock shift is static state of DateTime and would outlive this test's client, so it is
    // cleared here even when an assertion ends the test early.
    void TearDown() override { game::DateTime::SetClockShift({}); }

    template <class Window>
    Window* Showing() {
        // A window that exists but is not visible counts as absent, so callers get either a window
        // on show or null.
        auto* window = harness->world().FindFirst<Window>(true);
        return window != nullptr && window->IsVisible() ? window : nullptr;
    }
    template <class Window>
    Window* WaitFor() {
        // Gives the window up to 360 frames. The outcome of the wait is not used; looking again
        // afterwards yields null on a timeout, which the caller must check before using the
        // pointer.
        harness->RunUntil([this] { return Showing<Window>() != nullptr; }, 60 * 6);
        return Showing<Window>();
    }
    static int Amount(Resource type) {
        return game::GlobalControl::Instance()->GetGameResource(type)->GetResourceAmount();
    }
    static int RewardsHeld() {
        // Adds the inventory's items to the unit cards held over all unit names. The chest may
        // give either kind, and this sum rises by one in both cases.
        int held = static_cast<int>(game::GlobalControl::Instance()->GetInventory()->Items().size());
        for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
            held += game::UnitManager::Instance()->GetCurrentCards(unit);
        return held;
    }
};

TEST_P(ComingBackByMouseTest, ADayLaterTheRewardsComeOneAfterTheOtherAndTheShopOpensItsChest) {
    ClickDeveloperButton("Clock +25 h");

    // First the daily reward...
    auto* daily = WaitFor<game::DailyLoginWindow>();
    ASSERT_NE(daily, nullptr) << "no daily reward a day later";
    EXPECT_EQ(Showing<game::OfflineRevenueWindow>(), nullptr) << "one window at a time";
    const int gold = Amount(Resource::Gold);
    ClickAndSettle(daily->ClaimRewardButton());
    EXPECT_GT(Amount(Resource::Gold), gold);

    // ...then what the kingdom earned meanwhile.
    auto* offline = WaitFor<game::OfflineRevenueWindow>();
    ASSERT_NE(offline, nullptr) << "no offline revenue after the daily reward";
    // The revenue is optional and is dereferenced below, so a missing value has to stop the test
    // here.
    ASSERT_TRUE(offline->ShownRevenue().has_value());
    Look("coming-back-offline-revenue");
    const int goldBefore = Amount(Resource::Gold);
    // Stays 0 if the revenue holds no gold entry, and the check after collecting then expects the
    // gold to be unchanged.
    int goldEarned = 0;
    for (const auto& [kind, amount] : offline->ShownRevenue()->resourcesEarned)
        if (kind == Resource::Gold)
            goldEarned = amount;
    ClickAndSettle(offline->CollectButton());
    EXPECT_FALSE(offline->IsOpen());
    EXPECT_EQ(Amount(Resource::Gold), goldBefore + goldEarned);
    EXPECT_EQ(harness->world().time().timeScale, 1.0f) << "the game goes on";

    // The shop: the free chest gives a card or an item, and gold buys a stack of wood.
    auto* topBar = harness->world().FindFirst<game::TopBar>(true);
    ASSERT_NE(topBar, nullptr);
    ClickAndSettle(topBar->ShowShopButton());
    auto& shop = *game::ShopWindow::Instance();
    ASSERT_TRUE(shop.IsVisible());
    game::ShopChestCard* free = nullptr;
    for (auto* card : harness->world().FindAll<game::ShopChestCard>())
        if (card->IsFreeChest())
            free = card;
    ASSERT_NE(free, nullptr);
    // Counted before the chest is opened, because the test cannot know which reward will come and
    // only checks that exactly one was added.
    const int held = RewardsHeld();
    ClickAndSettle(free->OpenLootboxButton());
    EXPECT_EQ(RewardsHeld(), held + 1);
    ClickAndSettle(game::OkPopupWithImage::Instance()->ConfirmButton());

    ClickAndSettle(shop.TabsButtons()[1].Get());
    game::ShopCard* wood = nullptr;
    // Several cards may match, so the null test keeps the first one that sells wood for gold.
    for (auto* card : harness->world().FindAll<game::ShopCard>())
        if (card->Resource().resourceType == Resource::Wood && card->Cost().resourceType == Resource::Gold &&
            wood == nullptr)
            wood = card;
    ASSERT_NE(wood, nullptr);
    // Both balances are read after the chest and the tab change, so the differences below belong
    // to this purchase alone.
    const int woodHeld = Amount(Resource::Wood);
    const int goldHeld = Amount(Resource::Gold);
    ClickAndSettle(wood->BuyButton());
    // Buying takes a second click in the yes/no window; the amounts are compared only after that
    // confirmation.
    ClickAndSettle(game::YesNoPopupWindow::Instance()->ConfirmButton());
    EXPECT_EQ(Amount(Resource::Wood), woodHeld + wood->Resource().amount);
    EXPECT_EQ(Amount(Resource::Gold), goldHeld - wood->Cost().amount);
    Look("coming-back-shop");
    ClickAndSettle(shop.CloseButton());
    EXPECT_FALSE(shop.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Windows, ComingBackByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
