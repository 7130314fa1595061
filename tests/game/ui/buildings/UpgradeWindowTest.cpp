/*
 * Drives the upgrade window through taps, as a player would, and compares its texts, the wallet,
 * the building's levels and the recorded events with worked-out values. Each test starts from a
 * Barracks bought in the build window and opened by tapping it. SettleFades() follows the taps
 * that open or close a window, so that the next step meets it settled. Event checks note
 * events.size() first and compare only what was added after that mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/buildings/BuildingTemplates.h"
#include "game/buildings/FarmUpgradeableBuilding.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/buildings/HpStrCircularProgressBarUI.h"
#include "game/ui/buildings/UpgradeBuildingPanel.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::BuildingWindowsTest;
using Type = Enums::BuildingType;
using Upgrade = Enums::BuildingUpgradeType;

constexpr const char* kFirstLevelPrice = "<sprite name=\"Wood\"> 50\n<sprite name=\"Stone\"> 10";

class UpgradeWindowTest : public BuildingWindowsTest {
protected:
    // A Barracks built through the build window on slot 1, then tapped.
    UpgradeableBuilding& BuildAndOpenBarracks() {
        // The first row of the build window is taken to be the Barracks. The wallet the fixture
        // starts with must cover its price, or GetBuilding() would find nothing on the slot.
        TapEmptySlot(1);
        SettleFades();
        Tap(BuildWindow().Rows().front()->BuildButton());
        SettleFades();
        UpgradeableBuilding* building = Slot(1).GetBuilding();
        EXPECT_NE(building, nullptr);
        TapBuilding(*building);
        SettleFades();
        EXPECT_TRUE(UpgradeWindow().IsVisible());
        return *building;
    }
    UpgradeBuildingPanel& Panel(Upgrade type) {
        UpgradeBuildingPanel* panel = UpgradeWindow().GetPanel(type);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    std::vector<std::string> ShownPanelTitles() {
        std::vector<std::string> titles;
        // Titles come in the order the children are found. The tests need hidden panels to be left
        // out of this search: a Farm must give two titles and a Barracks three, although both use
        // the same window.
        for (UpgradeBuildingPanel* panel :
             UpgradeWindow().gameObject().GetComponentsInChildren<UpgradeBuildingPanel>())
            titles.push_back(panel->TitleText()->GetText());
        return titles;
    }
    YesNoPopupWindow& Popup() { return *YesNoPopupWindow::Instance(); }
};

TEST_F(UpgradeWindowTest, TappingABuildingShowsEachUpgradeWithItsValueAndPriceAndTheRefund) {
    UpgradeableBuilding& barracks = BuildAndOpenBarracks();
    EXPECT_EQ(UpgradeWindow().ShownBuilding(), &barracks);
    EXPECT_EQ(UpgradeWindow().BuildingNameText()->GetText(), "Barracks");
    EXPECT_EQ(ShownPanelTitles(), (std::vector<std::string>{"Strength", "Health", "Spawn Speed"}));
    EXPECT_EQ(Panel(Upgrade::Strength).UpgradeValueText()->GetText(), "11");
    EXPECT_EQ(Panel(Upgrade::Health).UpgradeValueText()->GetText(), "100");
    EXPECT_EQ(Panel(Upgrade::SpawnSpeed).UpgradeValueText()->GetText(), "15.00s");
    for (const Upgrade type : {Upgrade::Strength, Upgrade::Health, Upgrade::SpawnSpeed}) {
        EXPECT_EQ(Panel(type).UpgradeCostText()->GetText(), kFirstLevelPrice);
        EXPECT_TRUE(Panel(type).BuyUpgradeButton()->GetButton()->IsInteractable());
        EXPECT_FALSE(Panel(type).BuyUpgradeForAdButton()->gameObject().ActiveSelf());
    }
    // Half of the 75 Wood that a first Barracks costs is 37.5, shown as 37.
    EXPECT_EQ(UpgradeWindow().SellBuildingCostText()->GetText(),
              "<sprite name=\"Wood\"> 37  <sprite name=\"Stone\"> 7");
}

TEST_F(UpgradeWindowTest, BuyingALevelPaysRaisesTheValueAndShowsTheNextPrice) {
    UpgradeableBuilding& barracks = BuildAndOpenBarracks();
    auto* ring = dynamic_cast<HpStrCircularProgressBarUI*>(barracks.StatusBar());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->StrValueText()->GetText(), "11");
    // Noted after the building itself was paid for, so the differences below are the cost of the
    // upgrades alone.
    const int wood = Amount(Enums::ResourceType::Wood);
    const int stone = Amount(Enums::ResourceType::Stone);

    std::size_t firstEvent = events.size();
    Tap(Panel(Upgrade::Strength).BuyUpgradeButton());
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 1);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), wood - 50);
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), stone - 10);
    // 11 x 1.1 = 12.1, shown as 12. The price grows by a fifth: 50 to 60 Wood and 10 to 12 Stone.
    EXPECT_EQ(Panel(Upgrade::Strength).UpgradeValueText()->GetText(), "12");
    EXPECT_EQ(Panel(Upgrade::Strength).UpgradeCostText()->GetText(),
              "<sprite name=\"Wood\"> 60\n<sprite name=\"Stone\"> 12");
    // The ring was fetched before the purchase and must follow it, as it shows the same strength
    // as the window.
    EXPECT_EQ(ring->StrValueText()->GetText(), "12");
    // The comparison includes the order: the upgrade event is recorded before the button's click.
    EXPECT_EQ(EventsFrom(firstEvent),
              (std::vector<std::string>{"strength_upgraded building_type=Barracks",
                                        "button_clicked click_action=upgrade_building"}));

    // SpawnSpeed prices grow faster; the other panels are untouched.
    firstEvent = events.size();
    Tap(Panel(Upgrade::SpawnSpeed).BuyUpgradeButton());
    // One level takes a tenth off 15 seconds, leaving 13.5, and the price grows by three tenths:
    // 50 to 65 Wood and 10 to 13 Stone.
    EXPECT_EQ(Panel(Upgrade::SpawnSpeed).UpgradeValueText()->GetText(), "13.50s");
    EXPECT_EQ(Panel(Upgrade::SpawnSpeed).UpgradeCostText()->GetText(),
              "<sprite name=\"Wood\"> 65\n<sprite name=\"Stone\"> 13");
    EXPECT_EQ(Panel(Upgrade::Health).UpgradeCostText()->GetText(), kFirstLevelPrice);
    EXPECT_EQ(EventsFrom(firstEvent),
              (std::vector<std::string>{"spawn_time_upgraded building_type=Barracks",
                                        "button_clicked click_action=upgrade_building"}));
    // Each upgrade counts its own levels, so the second purchase also cost a first level's 50 Wood
    // and not 60.
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), wood - 50 - 50);
}

TEST_F(UpgradeWindowTest, AnUpgradeAtItsLastLevelShowsCompleteAndOffersNothingMore) {
    UpgradeableBuilding& barracks = BuildAndOpenBarracks();
    // Ample Wood and Stone rule out an empty wallet as the reason for a missing button.
    SetWoodAndStone(100'000, 100'000);
    barracks.SetStatLevel(Upgrade::SpawnSpeed, 8);  // 10 % a level: 9 is the last
    // The level was set on the building and not through the window, so the building is tapped
    // again before its panel is used.
    TapBuilding(barracks);
    SettleFades();
    UpgradeBuildingPanel& speed = Panel(Upgrade::SpawnSpeed);
    Tap(speed.BuyUpgradeButton());
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::SpawnSpeed), 9);
    // Nine levels take 90 % off 15 seconds and leave 1.5; a tenth would leave no wait at all.
    EXPECT_EQ(speed.UpgradeValueText()->GetText(), "1.50s");
    EXPECT_EQ(speed.UpgradeCostText()->GetText(), UpgradeBuildingPanel::kUpgradeCompleteText);
    EXPECT_FALSE(speed.BuyUpgradeButton()->gameObject().ActiveSelf());
    EXPECT_FALSE(speed.BuyUpgradeForAdButton()->gameObject().ActiveSelf());
    // A wallet change does not bring the button back, nor does reopening the window.
    Hub()->AddResource(Enums::ResourceType::Wood, 1);
    UpgradeWindow().CloseWindow();
    SettleFades();
    TapBuilding(barracks);
    SettleFades();
    // The panel is looked up afresh, so the check does not depend on the window reusing the one
    // that speed refers to.
    EXPECT_FALSE(Panel(Upgrade::SpawnSpeed).BuyUpgradeButton()->gameObject().ActiveSelf());
    EXPECT_EQ(Panel(Upgrade::SpawnSpeed).UpgradeCostText()->GetText(),
              UpgradeBuildingPanel::kUpgradeCompleteText);
    // The other upgrades are still for sale.
    EXPECT_TRUE(Panel(Upgrade::Strength).BuyUpgradeButton()->gameObject().ActiveSelf());
    EXPECT_EQ(Panel(Upgrade::Strength).UpgradeCostText()->GetText(), kFirstLevelPrice);
}

TEST_F(UpgradeWindowTest, BuyButtonsAreOnlyAvailableWhileTheWalletCanPayAndFollowEveryChange) {
    UpgradeableBuilding& barracks = BuildAndOpenBarracks();
    // One Stone short of the first level's 10, with plenty of Wood: a single resource that falls
    // short must be enough to block the purchase.
    SetWoodAndStone(1000, 9);
    ButtonWithText& buy = *Panel(Upgrade::Health).BuyUpgradeButton();
    EXPECT_FALSE(buy.GetButton()->IsInteractable());
    EXPECT_FLOAT_EQ(buy.Group().Alpha(), 0.65f);

    const std::size_t firstEvent = events.size();
    Tap(&buy);
    // A tap on the blocked button must leave no trace: no level, no payment and no event.
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Health), 0);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), 1000);
    EXPECT_TRUE(EventsFrom(firstEvent).empty());

    // A quarry tap brings the one Stone missing: every buy button is available at once.
    Hub()->AddResource(Enums::ResourceType::Stone, 1);
    for (const Upgrade type : {Upgrade::Strength, Upgrade::Health, Upgrade::SpawnSpeed})
        EXPECT_TRUE(Panel(type).BuyUpgradeButton()->GetButton()->IsInteractable());
    EXPECT_FLOAT_EQ(buy.Group().Alpha(), 1.0f);
    Tap(&buy);
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Health), 1);
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), 0);
    // The purchase took the last 10 Stone, so paying in one panel must also block the buttons of
    // the others.
    EXPECT_FALSE(Panel(Upgrade::Strength).BuyUpgradeButton()->GetButton()->IsInteractable());
}

TEST_F(UpgradeWindowTest, SellingAsksFirstAndOnConfirmationRefundsAndLeavesAnEmptySlot) {
    UpgradeableBuilding& barracks = BuildAndOpenBarracks();
    // A Ref tests false once its object is destroyed, so it can still be asked after the sale,
    // when the barracks reference must no longer be used.
    Ref<UpgradeableBuilding> sold(&barracks);
    const int wood = Amount(Enums::ResourceType::Wood);
    const int stone = Amount(Enums::ResourceType::Stone);

    Tap(UpgradeWindow().SellBuildingButton());
    SettleFades();
    ASSERT_TRUE(Popup().IsVisible());
    EXPECT_EQ(Popup().PopupTitleText()->GetText(), "Are you sure?");
    EXPECT_EQ(
        Popup().PopupBodyText()->GetText(),
        "Do you really want to demolish this building? You will receive 37 <sprite name=\"Wood\"> and 7 "
        "<sprite name=\"Stone\"> back.");
    EXPECT_EQ(Popup().ConfirmButton()->Label()->GetText(), "Confirm");
    EXPECT_EQ(Popup().DeclineButton()->Label()->GetText(), "Cancel");

    // Declining keeps everything as it was.
    Tap(Popup().DeclineButton());
    SettleFades();
    EXPECT_TRUE(sold);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), wood);
    EXPECT_TRUE(UpgradeWindow().IsOpen());

    // The mark is set after the declined attempt, so the single event expected below belongs to
    // the confirmed sale.
    const std::size_t firstEvent = events.size();
    Tap(UpgradeWindow().SellBuildingButton());
    SettleFades();
    Tap(Popup().ConfirmButton());
    SettleFades();
    EXPECT_FALSE(sold);
    EXPECT_EQ(Slot(1).GetBuilding(), nullptr);
    EXPECT_NE(EmptySlotObject(1), nullptr);
    // The wallet must grow by the very amounts that the window and the popup named.
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), wood + 37);
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), stone + 7);
    EXPECT_EQ(Hub()->GetBuildingsCount(), 0);
    EXPECT_FALSE(UpgradeWindow().IsOpen());
    EXPECT_EQ(EventsFrom(firstEvent),
              (std::vector<std::string>{"button_clicked click_action=sell_building"}));

    // The next Barracks is the first again.
    TapEmptySlot(1);
    SettleFades();
    // 75 Wood is the price of a first Barracks, so the sold one no longer counts towards the
    // price.
    EXPECT_EQ(BuildWindow().Rows().front()->BuildingWoodCostText()->GetText(), "<sprite name=\"Wood\"> 75");
}

TEST_F(UpgradeWindowTest, TheFarmShowsItsOwnUpgradesAndCannotBeSold) {
    UpgradeableBuilding& barracks = BuildAndOpenBarracks();
    UpgradeWindow().CloseWindow();
    SettleFades();
    GameObject* object =
        BuildingTemplates::Instantiate(world, Type::Farm, *Slot(3).transform().Parent(), Vec3{0, 0, -20});
    ASSERT_NE(object, nullptr);
    auto* farm = object->GetComponent<FarmUpgradeableBuilding>();
    // The Farm comes straight from its template instead of the build window, and is given a frame
    // before it is tapped.
    driver.Frames(1);
    TapBuilding(*farm);
    SettleFades();
    EXPECT_EQ(UpgradeWindow().BuildingNameText()->GetText(), "Farm");
    EXPECT_EQ(ShownPanelTitles(), (std::vector<std::string>{"Gold per tick", "Speed"}));
    EXPECT_EQ(Panel(Upgrade::GoldPerTick).UpgradeValueText()->GetText(), "5");
    EXPECT_EQ(Panel(Upgrade::GenerateTime).UpgradeValueText()->GetText(), "10.00s");
    EXPECT_EQ(Panel(Upgrade::GenerateTime).UpgradeCostText()->GetText(), kFirstLevelPrice);
    EXPECT_EQ(UpgradeWindow().SellBuildingCostText()->GetText(), "");
    // With no refund to name, the sell button leads nowhere: no popup opens and the upgrade window
    // stays.
    Tap(UpgradeWindow().SellBuildingButton());
    SettleFades();
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_TRUE(UpgradeWindow().IsOpen());

    // Back to the Barracks: its three panels come back in their order, the farm's are hidden.
    UpgradeWindow().CloseWindow();
    SettleFades();
    TapBuilding(barracks);
    SettleFades();
    EXPECT_EQ(ShownPanelTitles(), (std::vector<std::string>{"Strength", "Health", "Spawn Speed"}));
    EXPECT_EQ(UpgradeWindow().SellBuildingCostText()->GetText(),
              "<sprite name=\"Wood\"> 37  <sprite name=\"Stone\"> 7");
}

}  // namespace
}  // namespace orc::game
