// The unit windows in the real game scene on a phone, with a card for every unit type and base
// Health 100 for each, driven by the player's taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/progression/UnitManager.h"
#include "game/ui/BottomBar.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/units/AddStatPointUI.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/ShowroomUnit.h"
#include "game/ui/units/UnitCardDisplay.h"
#include "game/ui/units/UnitInfoWindow.h"
#include "game/ui/units/UpdateSkillPoints.h"
#include "game/ui/units/UpgradeUnitsWindow.h"
#include "tests/game/progression/UnitCardsTestSupport.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::BuildingWindowsTest;
using Unit = Enums::UnitNames;

// Fixture for the tests that need the scene. The `cardsCatalogue` member is constructed with the
// fixture, so its tables are installed before `SetUp` starts the scene, and the previous ones come
// back only after `TearDown`. The accessors look their windows up anew on every call and
// dereference the result, so each window must exist in the scene.
class UnitWindowsTest : public BuildingWindowsTest {
protected:
    void SetUp() override {
        // `UnitManager` keeps class-level state that would outlive a test. It is cleared before
        // the scene starts, and again after the scene is gone, so cards and unlocks never pass
        // from one test to the next.
        UnitManager::ResetClassStateForTests();
        BuildingWindowsTest::SetUp();
        // `Cards()` dereferences the instance, so a scene without one has to stop the test here.
        ASSERT_TRUE(UnitManager::HasInstance());
    }
    void TearDown() override {
        BuildingWindowsTest::TearDown();
        UnitManager::ResetClassStateForTests();
    }

    UnitManager& Cards() { return *UnitManager::Instance(); }
    UnitXPManager& Experience() { return *Hub()->GetUnitXPManager(); }
    void SetGold(int amount) { Hub()->GetGameResource(Enums::ResourceType::Gold)->SetResourceAmount(amount); }
    // Unlocks the type as the unit window would, paying for it.
    void Unlock(Unit unit) {
        Cards().AddCards(unit, 1);
        // Sets the purse to exactly the unlock price instead of adding to it; gold a test had
        // before the call is lost.
        SetGold(50);
        ASSERT_TRUE(Cards().UpgradeUnit(unit));
    }
    // Taps where the button shows on screen, then waits out the fades, so the caller's next check
    // or tap meets the window in its final state. A failed assertion leaves only this helper; the
    // calling test runs on.
    void TapButton(const Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(testing::TapOn(world, *button)) << button->gameObject().Name() << " is not on screen";
        SettleFades();
    }
    // Checks the wrapper before unwrapping it, then leaves the tap to the overload above.
    void TapButton(const ButtonWithText* button) {
        ASSERT_NE(button, nullptr);
        TapButton(button->GetButton());
    }

    UpgradeUnitsWindow& UnitsWindow() { return *UpgradeUnitsWindow::FindInScene(); }
    CardsWindow& CardsShown() { return *CardsWindow::FindInScene(); }
    UnitInfoWindow& InfoWindow() { return *UnitInfoWindow::FindInScene(); }
    UpdateSkillPoints& Badge() { return *world.FindFirst<UpdateSkillPoints>(true); }
    std::string UnitShown() { return UnitsWindow().UnitNameText()->GetText(); }
    UnitCardDisplay& Slot(std::size_t index) { return *CardsShown().CardDisplays().at(index).Get(); }
    void OpenCards() { TapButton(BottomBar::Instance()->OpenCardsWindowButton()); }

    testing::ScopedCatalogue cardsCatalogue{testing::CardsCatalogue()};
};

// The index is the counter's absolute value modulo the number of types. With three types, -4 gives
// 4 % 3 = 1, the Swordsman, so stepping back from the first type lands on the second and not on
// the last.
TEST(UnitsWindowCounterTest, TheCounterWalksTheUnlockedTypesByItsSize) {
    const std::vector<Unit> unlocked{Unit::Mage, Unit::Swordsman, Unit::Archer};
    const std::vector<std::pair<int, Unit>> table{{0, Unit::Mage},  {1, Unit::Swordsman},  {2, Unit::Archer},
                                                  {3, Unit::Mage},  {-1, Unit::Swordsman}, {-2, Unit::Archer},
                                                  {-3, Unit::Mage}, {-4, Unit::Swordsman}};
    for (const auto& [counter, unit] : table)
        EXPECT_EQ(UpgradeUnitsWindow::UnitAtCounter(unlocked, counter), unit) << "counter " << counter;
    // The smallest int has no positive counterpart to negate into. Its remainder by 3 is -2, so
    // index 2, the Archer, is right.
    EXPECT_EQ(UpgradeUnitsWindow::UnitAtCounter(unlocked, std::numeric_limits<int>::min()), Unit::Archer);
    // With nothing unlocked there is no size to divide by, and the Swordsman is the fallback.
    EXPECT_EQ(UpgradeUnitsWindow::UnitAtCounter({}, 5), Unit::Swordsman);
}

TEST_F(UnitWindowsTest, PreviousAndNextStepThroughTheUnlockedTypes) {
    // Only two types are unlocked here because the Swordsman is available from the start. The
    // window then orders them Mage, Swordsman, Archer.
    Unlock(Unit::Mage);
    Unlock(Unit::Archer);
    TapButton(Badge().ShowUpgradeUnitsWindowButton());
    ASSERT_TRUE(UnitsWindow().IsVisible());
    EXPECT_EQ(UnitShown(), "Mage");
    TapButton(UnitsWindow().PrevButton());
    EXPECT_EQ(UnitShown(), "Swordsman") << "back from the first type is the second";
    // The showroom figure has to change together with the name: the new type's figure is shown and
    // the former one hidden.
    EXPECT_TRUE(UnitsWindow().ShowroomCharacter(Unit::Swordsman)->ActiveSelf());
    EXPECT_FALSE(UnitsWindow().ShowroomCharacter(Unit::Mage)->ActiveSelf());
    // The tap on Previous left the counter at -1, so four taps on Next pass 0, 1, 2 and 3: Mage,
    // Swordsman, Archer, and the Mage again after the wrap.
    const std::vector<std::string> forward{"Mage", "Swordsman", "Archer", "Mage"};
    for (const std::string& expected : forward) {
        TapButton(UnitsWindow().NextButton());
        EXPECT_EQ(UnitShown(), expected);
    }
}

TEST_F(UnitWindowsTest, SkillPointsAreSpentFromTheUnitsWindowUntilNoneAreLeft) {
    Experience().AddXp(Unit::Swordsman, 25);  // level 2: three points
    GameObject& badge = *Badge().SkillPointNotifier();
    ASSERT_TRUE(badge.ActiveSelf());
    EXPECT_EQ(Badge().SkillPointNotifierText()->GetText(), "3");
    TapButton(Badge().ShowUpgradeUnitsWindowButton());
    UpgradeUnitsWindow& window = UnitsWindow();
    EXPECT_EQ(window.LevelText()->GetText(), "Level: 2");
    EXPECT_EQ(window.SkillPointsText()->GetText(), "Skill points: 3");
    // The 25 points were exactly what level 1 asked for, so nothing carries over and the bar
    // starts empty towards the 50 of the next level.
    EXPECT_EQ(window.XpBar()->ExpText()->GetText(), "Exp: 0/50");
    EXPECT_EQ(window.HealthStatUI()->StatValueText()->GetText(), "100");
    // The starting strength is worked out from the enum value, as the test tables have it. Two
    // points of 5 each are expected to add 10 to it below.
    const float strength = 10.0f + static_cast<float>(Unit::Swordsman);

    TapButton(window.HealthStatUI()->AddStatButton());
    EXPECT_EQ(window.HealthStatUI()->StatValueText()->GetText(), "115");
    EXPECT_EQ(window.SkillPointsText()->GetText(), "Skill points: 2");
    // The badge outside the window has to follow each point spent while the window stays open.
    EXPECT_EQ(Badge().SkillPointNotifierText()->GetText(), "2");
    TapButton(window.StrengthStatUI()->AddStatButton());
    TapButton(window.StrengthStatUI()->AddStatButton());
    EXPECT_EQ(window.StrengthStatUI()->StatValueText()->GetText(),
              std::to_string(static_cast<int>(strength) + 10));
    // The bonus is kept apart from the base value: the 115 shown above is the base 100 plus this
    // 15.
    EXPECT_EQ(Experience().GetBonuses(Unit::Swordsman, Enums::UnitStatTypes::Health), 15);
    EXPECT_EQ(window.SkillPointsText()->GetText(), "Skill points: 0");
    // The last point went into Strength, yet the Health button must be disabled too, since both
    // draw on the same points.
    EXPECT_FALSE(window.HealthStatUI()->AddStatButton()->Group().Interactable());
    EXPECT_FALSE(window.StrengthStatUI()->AddStatButton()->Group().Interactable());
    EXPECT_FALSE(badge.ActiveSelf()) << "no type has points left";
}

TEST_F(UnitWindowsTest, FourVisibleTypesFillFourSlotsAndLeaveTwelveEmpty) {
    // The cards arrive in another order than the slots show: the Archer gets his before the
    // Swordsman but is expected after him.
    Cards().AddCards(Unit::Priest, 2);
    Cards().AddCards(Unit::Knight, 1);
    Cards().AddCards(Unit::Archer, 1);
    Cards().AddCards(Unit::Swordsman, 5);
    // New cards raise the mark on the bottom bar, and opening the cards window clears it.
    ASSERT_TRUE(BottomBar::Instance()->CardsExclamationMark()->ActiveSelf());
    OpenCards();
    ASSERT_TRUE(CardsShown().IsVisible());
    EXPECT_FALSE(BottomBar::Instance()->CardsExclamationMark()->ActiveSelf());
    ASSERT_EQ(CardsShown().CardDisplays().size(), 16u);
    const std::vector<Unit> expected{Unit::Priest, Unit::Knight, Unit::Swordsman, Unit::Archer};
    // All sixteen slots stay active. Those from index 4 on show their inactive look, hold no card
    // and hide the progress bar, which is the parent object of the fill.
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        UnitCardDisplay& slot = Slot(i);
        EXPECT_TRUE(slot.gameObject().ActiveSelf());
        EXPECT_EQ(slot.InactiveCardUI()->ActiveSelf(), i >= expected.size());
        if (i < expected.size())
            EXPECT_TRUE(slot.IsCurrentUnitCard(expected[i]));
        else
            EXPECT_EQ(slot.Card(), nullptr);
        EXPECT_EQ(slot.ProgressFill()->transform().Parent()->gameObject().ActiveSelf(), i < expected.size());
    }
    // The Swordsman (grade 1) has the five cards its next grade needs.
    UnitCardDisplay& swordsman = Slot(2);
    EXPECT_EQ(swordsman.ProgressText()->GetText(), "5/5");
    EXPECT_EQ(swordsman.GradeText()->GetText(), "Grade 1");
    EXPECT_EQ(swordsman.ProgressFill()->FillAmount(), 1.0f);
    EXPECT_EQ(swordsman.ProgressFill()->GetColor(), UnitCardDisplay::kGreen);
    EXPECT_TRUE(swordsman.CardShine()->gameObject().ActiveSelf());
    // Two cards of a locked Priest need just one to unlock; a Swordsman short of cards is white.
    EXPECT_EQ(Slot(0).ProgressText()->GetText(), "2/1");
    // Adding zero cards must leave the count at five, which the upgrade then spends in full.
    Cards().AddCards(Unit::Swordsman, 0);
    SetGold(1000);
    ASSERT_TRUE(Cards().UpgradeUnit(Unit::Swordsman));  // the open window follows the upgrade
    // Five cards were spent and the following grade asks for ten, so the bar is empty, white and
    // without its shine.
    EXPECT_EQ(swordsman.ProgressText()->GetText(), "0/10");
    EXPECT_EQ(swordsman.ProgressFill()->GetColor(), UnitCardDisplay::kWhite);
    EXPECT_EQ(swordsman.ProgressFill()->FillAmount(), 0.0f);
    EXPECT_FALSE(swordsman.CardShine()->gameObject().ActiveSelf());
}

// Follows one Archer card from the cards window through the unlock to the grade preview, and on to
// the build window, which must offer the new type's building.
TEST_F(UnitWindowsTest, AnUnlockThroughTheCardsWindowAndThePreviewOfTheNextGrade) {
    Cards().AddCards(Unit::Archer, 1);
    SetGold(50);
    OpenCards();
    // The slot is asserted before it is tapped, so a change of card order fails here and not later
    // on another unit's values.
    ASSERT_TRUE(Slot(1).IsCurrentUnitCard(Unit::Archer));
    TapButton(Slot(1).ShowCardInfoButton());
    UnitInfoWindow& info = InfoWindow();
    ASSERT_TRUE(info.IsVisible());
    ASSERT_TRUE(info.UnlockPanel().panel->ActiveSelf());
    EXPECT_FALSE(info.UpgradePanel().panel->ActiveSelf());
    EXPECT_EQ(info.UnlockPanel().unlockUnitHealthText->GetText(), "100");
    EXPECT_EQ(info.UnlockPanel().unlockUnitPriceText->GetText(), "50");
    // Remembers how many events there were, so the comparison below sees only what the unlock
    // sent: exactly one event.
    const std::size_t firstEvent = events.size();
    TapButton(info.UnlockPanel().unlockUnitButton.Get());
    EXPECT_TRUE(Cards().IsUnlocked(Unit::Archer));
    EXPECT_EQ(Amount(Enums::ResourceType::Gold), 0);
    EXPECT_EQ(EventsFrom(firstEvent), std::vector<std::string>{"unit_upgraded unit=Archer"});

    // Grade 1 now: base Health 100 shows as 120, and the next grade adds 20 more.
    ASSERT_TRUE(info.UpgradePanel().panel->ActiveSelf());
    EXPECT_FALSE(info.UnlockPanel().panel->ActiveSelf());
    EXPECT_EQ(info.UpgradePanel().healthText->GetText(), "120");
    EXPECT_EQ(info.UpgradePanel().healthUpgradeText->GetText(), "+20");
    EXPECT_EQ(info.UpgradePanel().strengthText->GetText(), "12");
    EXPECT_EQ(info.UpgradePanel().strengthUpgradeText->GetText(), "+2");
    EXPECT_EQ(info.UpgradePanel().maxLevelText->GetText(), "Max Level: 5");
    EXPECT_EQ(info.UpgradePanel().maxLevelUpgradeText->GetText(), "+5");
    EXPECT_EQ(info.UpgradePanel().goldPriceText->GetText(), "150");
    // The unlock took all 50 gold, so the next grade at 150 is out of reach and its button is
    // disabled.
    EXPECT_FALSE(info.UpgradePanel().upgradeUnitButton->Group().Interactable());
    EXPECT_EQ(Slot(1).GradeText()->GetText(), "Grade 1") << "the cards window behind follows the unlock";

    // The build window now offers the Archer's building beside the Swordsman's.
    info.CloseWindow();
    // The cards window is still open behind the unit window. Both must be closed and faded out
    // before the tap on the building slot.
    CardsShown().CloseWindow();
    SettleFades();
    TapEmptySlot(1);
    SettleFades();
    ASSERT_TRUE(BuildWindow().IsVisible());
    std::vector<Enums::BuildingType> rows;
    for (const auto& row : BuildWindow().Rows()) {
        // The row list may hold null or hidden entries; only the rows a player can see count.
        if (row.Get() != nullptr && row->gameObject().ActiveSelf())
            rows.push_back(row->BuildingType());
    }
    EXPECT_EQ(rows,
              (std::vector<Enums::BuildingType>{BuildingManager::GetBuildingTypeForUnit(Unit::Swordsman),
                                                BuildingManager::GetBuildingTypeForUnit(Unit::Archer)}));
}

TEST_F(UnitWindowsTest, TheShowroomFigureAttacksAfterThreeSecondsAndEverySevenWhileShown) {
    TapButton(Badge().ShowUpgradeUnitsWindowButton());
    GameObject& figure = *UnitsWindow().ShowroomCharacter(Unit::Swordsman);
    ASSERT_TRUE(figure.ActiveInHierarchy());
    Animator& animator = *figure.GetComponent<Animator>();
    EXPECT_EQ(animator.Speed(), ShowroomUnit::kAnimationSpeed);
    // Counted once the window is open, about half a second into the figure's wait. Three more
    // seconds make 3.5, past the attack at 3; seven more make 10.5, past the one at 10. Each wait
    // therefore covers exactly one attack.
    const int before = animator.StatePlayCount();
    driver.Seconds(3.0);  // with the half second the window took to open
    EXPECT_EQ(animator.StatePlayCount(), before + 1);
    EXPECT_EQ(animator.CurrentState(), "Attack");
    driver.Seconds(7.0);
    EXPECT_EQ(animator.StatePlayCount(), before + 2);
    UnitsWindow().CloseWindow();
    // Twenty seconds would hold two more attacks if the timer ran on, at 17 and 24 seconds.
    driver.Seconds(20.0);
    EXPECT_EQ(animator.StatePlayCount(), before + 2) << "a hidden figure stays still";
}

TEST_F(UnitWindowsTest, AnUnlockThePlayerCannotPayForIsOfferedToNobody) {
    Cards().AddCards(Unit::Archer, 1);
    // One gold short of the price of 50, the closest amount that must still be refused.
    SetGold(49);
    OpenCards();
    TapButton(Slot(1).ShowCardInfoButton());
    EXPECT_FALSE(InfoWindow().UnlockPanel().unlockUnitButton->Group().Interactable());
    // Calls the window's handler directly, past the disabled button: the refusal must hold there
    // as well, and the card must not be spent.
    InfoWindow().UpgradeUnit();
    EXPECT_FALSE(Cards().IsUnlocked(Unit::Archer));
    EXPECT_EQ(Cards().GetCurrentCards(Unit::Archer), 1);
}

// Every window at its fullest on the smallest phone.
TEST_F(UnitWindowsTest, EveryUnitWindowFitsAPhone) {
    // A five-digit count for every type makes the card texts long, so the layout is checked with
    // wide numbers.
    for (const Unit unit : Enums::GetEnumValues<Unit>())
        Cards().AddCards(unit, 12345);
    Experience().AddXp(Unit::Crossbowman, 2000);
    Unlock(Unit::Crossbowman);
    TapButton(Badge().ShowUpgradeUnitsWindowButton());
    ASSERT_EQ(UnitShown(), "Crossbowman");
    // Checks tap targets, readable texts and line lengths. Texts are looked for on the whole
    // parent canvas, and more than three are required so that an empty window cannot pass.
    auto expectFits = [](const GameObject& window) {
        testing::ExpectTappableAndApart(window);
        EXPECT_GT(testing::ExpectTextsReadableOnScreen(*window.GetComponentInParent<Canvas>()), 3);
        testing::ExpectLinesFit(window);
    };
    {
        SCOPED_TRACE("units window");
        expectFits(UnitsWindow().gameObject());
    }
    UnitsWindow().CloseWindow();
    OpenCards();
    {
        SCOPED_TRACE("cards window");
        expectFits(CardsShown().gameObject());
    }
    // Slot 5 holds an unlocked type here and slot 0 a locked one, so the two taps open the upgrade
    // and the unlock panel of the same window. Each panel is asserted before it is measured.
    TapButton(Slot(5).ShowCardInfoButton());
    {
        SCOPED_TRACE("unit window, upgrade");
        ASSERT_TRUE(InfoWindow().UpgradePanel().panel->ActiveSelf());
        expectFits(InfoWindow().gameObject());
    }
    InfoWindow().CloseWindow();
    SettleFades();
    TapButton(Slot(0).ShowCardInfoButton());
    {
        SCOPED_TRACE("unit window, unlock");
        ASSERT_TRUE(InfoWindow().UnlockPanel().panel->ActiveSelf());
        expectFits(InfoWindow().gameObject());
    }
}

}  // namespace
}  // namespace orc::game
