// The shop in the real game scene with the shipped data: its tabs, the chest cards with their
// timers and costs, the resource cards, and what survives a restart. Time comes from a clock the
// test sets.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScriptedAds.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/persistence/JsonDateTime.h"
#include "game/progression/UnitManager.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/TopBar.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/shop/ShopCard.h"
#include "game/ui/shop/ShopChestCard.h"
#include "game/ui/shop/ShopWindow.h"
#include "tests/game/core/ShippedGameSceneTest.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::TapOn;
using Chest = Enums::LootBoxType;
using Resource = Enums::ResourceType;

// Builds a local time in March 2026 with an offset of 60 minutes, which the saved chest date later
// shows as +01:00.
DateTime At(int day, int hour, int minute, int second) {
    return *DateTime::FromParts({2026, 3, day, hour, minute, second, 0, DateTime::Kind::Local, 60});
}

// Each test enters the game scene itself, so it can first write saved values to the store or
// change the scripted advertisement. The clock stands still while frames run, which lets dates be
// compared for exact equality with now.
class ShopWindowTest : public testing::ShippedGameSceneTest {
protected:
    ShopWindowTest() : ShippedGameSceneTest(At(14, 10, 0, 0)) {}

    void SetUp() override {
        ShippedGameSceneTest::SetUp();
        // Written after the base has made the store and before a test enters the scene, so the
        // game loads these balances. The 9 Crystals are one short of the premium chest's price,
        // and 640 Gold covers the 150 asked for Wood.
        store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAmount":640},)"
                                          R"("Wood":{"resourceType":1,"resourceAmount":35},)"
                                          R"("Stone":{"resourceType":2,"resourceAmount":20},)"
                                          R"("Crystals":{"resourceType":3,"resourceAmount":9}})");
    }

    // The player presses the shop button in the top bar.
    ShopWindow& OpenShop() {
        TopBar* bar = world.FindFirst<TopBar>(true);
        EXPECT_TRUE(TapOn(world, *bar->ShowShopButton()));
        // Half a second of game time lets the window come up before a test reads or taps it.
        driver.Seconds(0.5);
        return *ShopWindow::Instance();
    }
    // The index counts the tabs in the order the shop lists them: 0 holds the chests and 1 the
    // resources. Two frames let the change take effect.
    void ShowCategory(ShopWindow& shop, int index) {
        EXPECT_TRUE(TapOn(world, *shop.TabsButtons()[static_cast<std::size_t>(index)].Get()));
        driver.Frames(2);
    }
    // The cards of the shop of this scene, in the order it lists them.
    template <typename Card>
    static std::vector<Card*> Cards() {
        // Walks all categories, the hidden one included, and picks out the wanted kind with
        // dynamic_cast, as a category holds its cards through a common interface.
        std::vector<Card*> cards;
        for (const auto& category : ShopWindow::Instance()->ProductsPerCategory()) {
            for (IShopCard* card : category->Cards()) {
                if (auto* wanted = dynamic_cast<Card*>(card))
                    cards.push_back(wanted);
            }
        }
        return cards;
    }
    // Gives nullptr when no card has the type. The tests use the result unchecked, so the shipped
    // data must contain the chests they name.
    static ShopChestCard* ChestCard(Chest type) {
        for (ShopChestCard* card : Cards<ShopChestCard>()) {
            if (card->LootBoxType() == type)
                return card;
        }
        return nullptr;
    }
    // Matches on what is sold and what it costs together, so the same resource offered for another
    // currency is not picked by mistake.
    static ShopCard* ResourceCard(Resource sold, Resource price) {
        for (ShopCard* card : Cards<ShopCard>()) {
            if (card->Resource().resourceType == sold && card->Cost().resourceType == price)
                return card;
        }
        return nullptr;
    }
    // True means the tap landed, not that the button did anything: a waiting chest can be tapped
    // as well. Tests therefore check the outcome separately.
    bool Press(ButtonWithText* button) {
        const bool tapped = TapOn(world, *button->GetButton());
        driver.Seconds(0.5);
        return tapped;
    }
    // Reads the group around the button, whereas the tabs are checked through the button's own
    // Interactable().
    static bool Pressable(ButtonWithText* button) { return button->Group().Interactable(); }
    static std::string Caption(const ButtonWithText* button) { return button->Label()->GetText(); }
    int Amount(Resource type) { return Hub()->GetGameResource(type)->GetResourceAmount(); }

    // Items in the inventory and unit cards held: what chests add to.
    int RewardsHeld() const {
        // Adds inventory entries and unit cards because a chest may yield either. Tests compare
        // the sum before and after, so they needn't know which reward was drawn.
        int held = static_cast<int>(Hub()->GetInventory()->Items().size());
        for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
            held += UnitManager::Instance()->GetCurrentCards(unit);
        return held;
    }
    // The popup object can exist while closed, so nullptr covers both no popup and one that isn't
    // open.
    OkPopupWithImage* RewardPopup() const {
        OkPopupWithImage* popup = OkPopupWithImage::Instance();
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    }
    YesNoPopupWindow& Question() const { return *YesNoPopupWindow::Instance(); }
    // Needs the question to be open already, so a Press that raises it comes first. A failed check
    // here returns to the test, which goes on to its own expectations.
    void Answer(bool yes) {
        YesNoPopupWindow& question = Question();
        ASSERT_TRUE(question.IsOpen());
        ASSERT_TRUE(TapOn(world, *(yes ? question.ConfirmButton() : question.DeclineButton())->GetButton()));
        driver.Seconds(0.5);
    }

    // The click_action of the last "button_clicked" event, or empty.
    std::string LastClickAction() const {
        // Searches from the newest event backwards. A click event without the parameter is passed
        // over and the search goes on to older ones.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name != "button_clicked")
                continue;
            for (const auto& [key, value] : it->parameters) {
                if (key == "click_action")
                    return std::get<std::string>(value);
            }
        }
        return {};
    }
};

TEST_F(ShopWindowTest, TabsShowOneCategoryAtATimeAndTheCurrentTabCannotBePressed) {
    EnterGameScene();
    ShopWindow& shop = OpenShop();
    ASSERT_TRUE(shop.IsVisible()) << "the top bar's shop button opens the shop";
    // Fatal, because the lines below index both tabs.
    ASSERT_EQ(shop.TabsButtons().size(), 2u);
    EXPECT_EQ(shop.CurrentCategoryIndex(), 0);
    EXPECT_FALSE(shop.TabsButtons()[0]->Interactable());
    EXPECT_TRUE(shop.TabsButtons()[1]->Interactable());
    // Cards of the hidden category are still found by the lookup, so the test asks whether they
    // are active in the hierarchy rather than whether they exist.
    EXPECT_TRUE(ChestCard(Chest::Free)->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(ResourceCard(Resource::Wood, Resource::Gold)->gameObject().ActiveInHierarchy());

    ShowCategory(shop, 1);
    EXPECT_EQ(shop.CurrentCategoryIndex(), 1);
    EXPECT_TRUE(shop.TabsButtons()[0]->Interactable());
    EXPECT_FALSE(shop.TabsButtons()[1]->Interactable());
    EXPECT_FALSE(ChestCard(Chest::Free)->gameObject().ActiveInHierarchy());
    ShopCard* wood = ResourceCard(Resource::Wood, Resource::Gold);
    ASSERT_TRUE(wood->gameObject().ActiveInHierarchy());
    // These amounts, 50 Wood for 150 Gold, are the ones the purchase test counts with.
    EXPECT_EQ(wood->AmountText()->GetText(), "50 Wood");
    EXPECT_EQ(wood->DescText()->GetText(), "Stack of Wood");
    EXPECT_EQ(wood->CostText()->GetText(), "150 <sprite name=\"Gold\">");
}

TEST_F(ShopWindowTest, FirstStartOpensBothChestsAndTheFreeChestCountsDownADay) {
    EnterGameScene();
    // With no chest date in the store, both start at the minimum value, which the shop treats as
    // ready to open.
    EXPECT_TRUE(Hub()->NextFreeChestDate().IsMinValue());
    EXPECT_TRUE(Hub()->NextAdChestDate().IsMinValue());
    OpenShop();
    ButtonWithText* free = ChestCard(Chest::Free)->OpenLootboxButton();
    ButtonWithText* ads = ChestCard(Chest::Ads)->OpenLootboxButton();
    EXPECT_EQ(Caption(free), "Open");
    EXPECT_EQ(Caption(ads), "Open");
    EXPECT_TRUE(Pressable(free));
    EXPECT_TRUE(Pressable(ads));

    // The reward is held before the popup that shows it is confirmed.
    const int held = RewardsHeld();
    ASSERT_TRUE(Press(free));
    // One opening adds exactly one item or one card.
    EXPECT_EQ(RewardsHeld(), held + 1);
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_TRUE(RewardPopup()->PopupBodyText()->GetText().starts_with("You received "));
    EXPECT_FALSE(RewardPopup()->PopupImage()->Sprite().empty());
    EXPECT_EQ(Hub()->NextFreeChestDate(), now.AddHours(24));
    ASSERT_TRUE(TapOn(world, *RewardPopup()->ConfirmButton()->GetButton()));
    driver.Seconds(0.5);
    EXPECT_EQ(RewardsHeld(), held + 1) << "confirming adds nothing more";

    // The offset counts from the moment of opening, not from the step before.
    struct Step {
        TimeSpan after;
        const char* shown;
        bool pressable;
    };
    const TimeSpan second{TimeSpan::TicksPerSecond};
    const TimeSpan hour{3600 * TimeSpan::TicksPerSecond};
    const DateTime opened = now;
    // The steps sit a second either side of each change in the caption. At 23 hours less a second,
    // 1 hour and 1 second remain, shown as 01:00:01; two seconds later 59:59 remains and the hours
    // are dropped. A second past the full day the chest reads Open.
    for (const Step& step :
         {Step{second, "23:59:59", false}, Step{TimeSpan{23 * hour.Ticks - second.Ticks}, "01:00:01", false},
          Step{TimeSpan{23 * hour.Ticks + second.Ticks}, "59:59", false},
          Step{TimeSpan{24 * hour.Ticks - second.Ticks}, "00:01", false},
          Step{TimeSpan{24 * hour.Ticks + second.Ticks}, "Open", true}}) {
        // Sets the clock to an absolute time and runs one frame for the card to refresh its
        // caption and button.
        now = opened.AddTicks(step.after.Ticks);
        driver.Frames(1);
        EXPECT_EQ(Caption(free), step.shown);
        EXPECT_EQ(Pressable(free), step.pressable) << step.shown;
    }
    // Pressing the waiting chest does nothing.
    now = opened.AddHours(1);
    // The clock was just moved back to one hour after opening. The saved date hasn't changed, so
    // the chest is waiting again with 23 hours to go.
    driver.Frames(1);
    ASSERT_TRUE(TapOn(world, *free->GetButton()));
    driver.Seconds(0.5);
    EXPECT_EQ(RewardsHeld(), held + 1);

    // The advertisement chest opens once the advertisement was watched, and waits four hours.
    ASSERT_TRUE(Press(ads));
    // The reward comes after the advertisement has ended, which takes a few frames more than the
    // press itself.
    driver.Frames(3);
    // One reward from the free chest and one from this one.
    EXPECT_EQ(RewardsHeld(), held + 2);
    // The wait runs from the current clock, an hour after the free chest was opened, so the two
    // dates are independent.
    EXPECT_EQ(Hub()->NextAdChestDate(), now.AddHours(4));
    EXPECT_EQ(Caption(ads), "04:00:00");
}

TEST_F(ShopWindowTest, AnAdvertisementNotWatchedToItsEndOpensNothing) {
    EnterGameScene();
    OpenShop();
    // Makes the scripted advertisement end without earning its reward; it must be set before the
    // chest is pressed.
    sdk->script().earns = false;
    const int held = RewardsHeld();
    ASSERT_TRUE(Press(ChestCard(Chest::Ads)->OpenLootboxButton()));
    // Runs as many frames as the watched case does, so a missing reward isn't just a late one.
    driver.Frames(3);
    EXPECT_EQ(RewardsHeld(), held);
    // The date is untouched, so the wait doesn't start and the chest can be tried again.
    EXPECT_TRUE(Hub()->NextAdChestDate().IsMinValue());
    EXPECT_EQ(RewardPopup(), nullptr);
}

TEST_F(ShopWindowTest, ThePremiumChestCostsTenCrystalsAndOpensOnlyWhenTheyAreSpent) {
    EnterGameScene();
    OpenShop();
    ButtonWithText* premium = ChestCard(Chest::Premium)->OpenLootboxButton();
    EXPECT_EQ(Caption(premium), "10 <sprite name=\"Crystals\">");
    EXPECT_FALSE(Pressable(premium)) << "9 Crystals";
    Hub()->AddResource(Resource::Crystals, 1);
    // No frame runs between the added Crystal and this check: the button has to follow the change
    // of balance itself, not a later update.
    EXPECT_TRUE(Pressable(premium)) << "10 Crystals, at once";

    // Declining spends nothing and opens nothing.
    const int held = RewardsHeld();
    ASSERT_TRUE(Press(premium));
    EXPECT_EQ(Question().PopupBodyText()->GetText(), "Do you really want to buy this chest?");
    Answer(false);
    EXPECT_EQ(Amount(Resource::Crystals), 10);
    EXPECT_EQ(RewardsHeld(), held);
    EXPECT_EQ(RewardPopup(), nullptr);

    // The Crystals went elsewhere while the question was up: the chest stays shut.
    ASSERT_TRUE(Press(premium));
    // Leaves 5 of 10 Crystals behind the open question. The button turns off, but the question can
    // still be confirmed, so the balance must be tested again at that point.
    Hub()->SpendResource(Resource::Crystals, 5);
    EXPECT_FALSE(Pressable(premium));
    Answer(true);
    EXPECT_EQ(Amount(Resource::Crystals), 5);
    EXPECT_EQ(RewardsHeld(), held);
    EXPECT_EQ(RewardPopup(), nullptr);

    // 5 and 7 make 12, so the 2 left after buying show that exactly 10 were taken.
    Hub()->AddResource(Resource::Crystals, 7);
    ASSERT_TRUE(Press(premium));
    Answer(true);
    EXPECT_EQ(Amount(Resource::Crystals), 2);
    EXPECT_EQ(RewardsHeld(), held + 1);
    EXPECT_NE(RewardPopup(), nullptr);
    // Neither chest date moves for a premium chest.
    EXPECT_TRUE(Hub()->NextFreeChestDate().IsMinValue());
    EXPECT_TRUE(Hub()->NextAdChestDate().IsMinValue());
}

TEST_F(ShopWindowTest, AResourceCardPaysFirstAndGivesNothingWhenTheBalanceDropped) {
    EnterGameScene();
    ShopWindow& shop = OpenShop();
    ShowCategory(shop, 1);
    // The button is fetched once and used for all three purchases, since the card stays in place
    // throughout.
    ButtonWithText* buy = ResourceCard(Resource::Wood, Resource::Gold)->BuyButton();
    EXPECT_TRUE(Pressable(buy)) << "640 Gold for a price of 150";

    ASSERT_TRUE(Press(buy));
    EXPECT_EQ(Question().PopupBodyText()->GetText(), "Do you really want to buy this item?");
    Answer(false);
    EXPECT_EQ(Amount(Resource::Gold), 640);
    EXPECT_EQ(Amount(Resource::Wood), 35);

    ASSERT_TRUE(Press(buy));
    Answer(true);
    // 640 less 150 is 490 Gold, and 35 plus 50 is 85 Wood.
    EXPECT_EQ(Amount(Resource::Gold), 490);
    EXPECT_EQ(Amount(Resource::Wood), 85);
    EXPECT_EQ(LastClickAction(), "buy_shop_product");

    // The gold is spent elsewhere while the question is up.
    ASSERT_TRUE(Press(buy));
    // 490 less 400 leaves 90 Gold, below the price of 150, while the question is still waiting for
    // its answer.
    Hub()->SpendResource(Resource::Gold, 400);
    EXPECT_FALSE(Pressable(buy)) << "90 Gold, at once";
    Answer(true);
    // Both balances stay put after the confirmation: nothing is taken in part, and no Wood is
    // given without payment.
    EXPECT_EQ(Amount(Resource::Gold), 90);
    EXPECT_EQ(Amount(Resource::Wood), 85);
}

TEST_F(ShopWindowTest, AChestDateBeyondItsCooldownIsHeldToOneCooldownFromNow) {
    // A clock once set years ahead and back again; a date within its cooldown stays as it was.
    store->SetString("FreeChestDate", JsonDateTime::Write(At(14, 10, 0, 0).AddDays(3650)));
    // Three hours ahead is inside the advertisement chest's four-hour wait, so this date has to
    // come through unchanged.
    const DateTime withinCooldown = now.AddHours(3);
    store->SetString("AdChestDate", JsonDateTime::Write(withinCooldown));
    // Entered after both dates are stored, because the game reads them while the scene starts.
    EnterGameScene();
    // The date ten years ahead is cut to the free chest's own wait, counted from the present
    // clock.
    EXPECT_EQ(Hub()->NextFreeChestDate(), now.AddHours(24));
    EXPECT_EQ(Hub()->NextAdChestDate(), withinCooldown);
    EXPECT_TRUE(log->Contains("\"FreeChestDate\" lies more than 24 hours ahead"));
    OpenShop();
    // A full day is shown as 24 hours; the hours don't wrap to zero.
    EXPECT_EQ(Caption(ChestCard(Chest::Free)->OpenLootboxButton()), "24:00:00");
    EXPECT_EQ(Caption(ChestCard(Chest::Ads)->OpenLootboxButton()), "03:00:00");
}

TEST_F(ShopWindowTest, AnOpenedChestAndItsDateAreThereWhenTheGameIsEnteredAgain) {
    EnterGameScene();
    OpenShop();
    const int held = RewardsHeld();
    ASSERT_TRUE(Press(ChestCard(Chest::Free)->OpenLootboxButton()));
    ASSERT_EQ(RewardsHeld(), held + 1);
    // The game ends with the popup still up; the next periodic save has run.
    driver.Seconds(3.5);
    const std::string saved = store->GetString("FreeChestDate", "");
    // Parses the text back to compare the moment itself; the next check looks at the raw text for
    // the offset.
    EXPECT_EQ(JsonDateTime::Read(saved), now.AddHours(24));
    EXPECT_NE(saved.find("+01:00"), std::string::npos) << "local time with its offset: " << saved;

    // Back through the loading scene, as the game goes between runs: the game scene is entered
    // afresh and reads everything back from the store.
    now = now.AddHours(2);
    world.scenes().LoadScene(Scenes::Loading);
    // Waits for both conditions, as the scene can't be used until its Hub exists, and gives up
    // after the limit of 20.
    ASSERT_TRUE(driver.Until(
        [&] { return world.scenes().ActiveSceneBuildIndex() == Scenes::Game && Hub() != nullptr; }, 20));
    driver.Frames(2);
    EXPECT_EQ(RewardsHeld(), held + 1);
    // Two of the 24 hours passed between the runs, so 22 remain: the wait goes on while the game
    // is away.
    EXPECT_EQ(Hub()->NextFreeChestDate(), now.AddHours(22));
    // The popup that showed the reward may still be up; confirming it adds nothing.
    if (OkPopupWithImage* popup = RewardPopup()) {
        ASSERT_TRUE(TapOn(world, *popup->ConfirmButton()->GetButton()));
        driver.Seconds(0.5);
    }
    EXPECT_EQ(RewardsHeld(), held + 1);
    // The shop is opened anew because the windows and cards of the earlier scene are gone; the
    // chest's button is looked up again as well.
    ASSERT_TRUE(OpenShop().IsVisible());
    EXPECT_EQ(Caption(ChestCard(Chest::Free)->OpenLootboxButton()), "22:00:00");
}

}  // namespace
}  // namespace orc::game
