/*
 * Runs the bars at the top and bottom of the game scene against the real scene and shipped data.
 * The main fixture prepares the store, loads the scene and finds both bars; the tests then tap
 * buttons, change resources or fire events, and read the result from labels, windows, recorded
 * events and saved keys. Windows are reached through shared instances, which are reset before and
 * after each test so that none carries over. A last test builds the bars alone, to cover what
 * happens before they have started.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/ui/BottomBar.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/ResourceBarUI.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/TopBar.h"
#include "game/ui/VictoryScreen.h"
#include "game/ui/units/CardsWindow.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::GameSceneTest;
using testing::TapOn;

// The real game scene with the shipped data, entered as a level run under way.
class HudTest : public GameSceneTest {
protected:
    // The order matters: old window instances are cleared, then the database and the saved keys
    // are put in place, and only then is the scene loaded, because its objects read them as they
    // start.
    void SetUp() override {
        GameSceneTest::SetUp();
        testing::ResetWindowSingletons();
        // LoadAndInstall returns an error if it fails, so an empty result is the good case.
        ASSERT_FALSE(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()).has_value());
        WriteRunKeys();
        SkipShellPrompts();
        // Level 1 was played before: no intro flight hides the bars and no start wood is granted.
        store->SetInt("Level1StartupDone", 1);
        store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAmount":640},)"
                                          R"("Wood":{"resourceType":1,"resourceAmount":35},)"
                                          R"("Stone":{"resourceType":2,"resourceAmount":20},)"
                                          R"("Crystals":{"resourceType":3,"resourceAmount":5}})");
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(2);
        ASSERT_NE(Hub(), nullptr);
        bottomBar = world.FindFirst<BottomBar>(true);
        topBar = world.FindFirst<TopBar>(true);
        ASSERT_NE(bottomBar, nullptr);
        ASSERT_NE(topBar, nullptr);
    }
    // The base teardown runs while the database is still installed. The reset comes last, so that
    // the next test finds no window instance from this one.
    void TearDown() override {
        GameSceneTest::TearDown();
        GameResourcesDatabase::Uninstall();
        testing::ResetWindowSingletons();
    }

    // Returns null if no counter shows this type. Shown() uses the result unchecked, so the
    // counter must exist.
    ResourceBarUI* BarOf(Enums::ResourceType type) const {
        for (ResourceBarUI* bar : world.FindAll<ResourceBarUI>(true)) {
            if (bar->ResourceType() == type)
                return bar;
        }
        return nullptr;
    }
    std::string Shown(Enums::ResourceType type) const { return BarOf(type)->ResourceAmountText()->GetText(); }

    // The click_action of the last "button_clicked" event, or empty.
    std::string LastClickAction() const {
        // Searches from the newest event back. A button_clicked event without a click_action does
        // not end the search, which then goes on to older events.
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name != "button_clicked")
                continue;
            for (const auto& [key, value] : it->parameters) {
                // Throws if the parameter holds something other than a string, which fails the
                // test.
                if (key == "click_action")
                    return std::get<std::string>(value);
            }
        }
        return {};
    }

    BottomBar* bottomBar = nullptr;
    TopBar* topBar = nullptr;
};

TEST_F(HudTest, EachCounterShowsItsResourceAndFollowsEveryChangeAtOnce) {
    struct Case {
        Enums::ResourceType type;
        const char* icon;
    };
    const Case cases[] = {
        {Enums::ResourceType::Gold, "Icons/Resources/Gold"},
        {Enums::ResourceType::Wood, "Icons/Resources/Wood"},
        {Enums::ResourceType::Stone, "Icons/Resources/Stone"},
        {Enums::ResourceType::Crystals, "Icons/Resources/Crystals"},
    };
    // The saved gold, and the level's starting wood and stone set on its first start.
    EXPECT_EQ(Shown(Enums::ResourceType::Gold), "640");
    EXPECT_EQ(Shown(Enums::ResourceType::Crystals), "5");
    GlobalControl& hub = *Hub();
    for (const Case& c : cases) {
        SCOPED_TRACE(Enums::GetEnumName(c.type));
        ASSERT_NE(BarOf(c.type), nullptr);
        // Read from the hub and not written as a number, because the wood and stone at this point
        // are set by the level and not by the saved amounts.
        const int before = hub.GetGameResource(c.type)->GetResourceAmount();
        EXPECT_EQ(Shown(c.type), std::to_string(before));
        EXPECT_EQ(BarOf(c.type)->ResourceIcon()->Sprite(), c.icon);

        // No frame passes between the change and the check.
        hub.AddResource(c.type, 1500);
        EXPECT_EQ(Shown(c.type), std::to_string(before + 1500));
        // Adding 1500 and spending 1000 leaves the counter 500 above where it began.
        ASSERT_TRUE(hub.TrySpendResource(c.type, 1000));
        EXPECT_EQ(Shown(c.type), std::to_string(before + 500));
        // More than there is of any resource, so the purchase is refused and the counter must not
        // move.
        EXPECT_FALSE(hub.TrySpendResource(c.type, 1000000));
        EXPECT_EQ(Shown(c.type), std::to_string(before + 500));
    }
    // Whole numbers, as counted: no shortening of large amounts.
    hub.AddResource(Enums::ResourceType::Gold, 1234567);
    // The 640 saved gold became 1140 in the loop above, and 1140 + 1234567 = 1235707.
    EXPECT_EQ(Shown(Enums::ResourceType::Gold), "1235707");
}

TEST_F(HudTest, TheTopBarButtonsReportWhatWasTappedAndOpenTheirWindows) {
    auto* settings = world.FindFirst<SettingsWindow>(true);
    auto* beta = world.FindFirst<PanelBetaWindow>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(beta, nullptr);
    // A null window means that only the reported action is checked for that button, as for the
    // shop.
    struct Case {
        Button* button;
        const char* action;
        WindowState* opens;
    };
    const Case cases[] = {
        {topBar->SettingsButton(), "show_settings", settings},
        {topBar->ShowBetaPanelButton(), "show_beta_panel", beta},
        {topBar->ShowShopButton(), "show_shop", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(TapOn(world, *c.button));
        EXPECT_EQ(LastClickAction(), c.action);
        if (c.opens == nullptr)
            continue;
        EXPECT_TRUE(c.opens->IsWindowOpen());
        // The window has to be gone before the next tap, as it could cover the top bar. The half
        // second lets it finish closing.
        c.opens->ForceCloseWindow();
        driver.Seconds(0.5);
    }
    EXPECT_EQ(world.time().timeScale, 1.0f) << "the beta panel gave the game clock back";
}

TEST_F(HudTest, TheCardsMarkerFollowsAddedCardsAndGoesWhenTheCardsAreOpened) {
    GameObject& marker = *bottomBar->CardsExclamationMark();
    EXPECT_FALSE(marker.ActiveSelf()) << "no card to unlock at the start";

    bool cardToUnlock = false;
    // The flag is captured by reference, so changing it later changes what the check answers. The
    // CardAdded event then makes the bar show its marker.
    bottomBar->SetCardsToUnlockOrUpgradeCheck([&] { return cardToUnlock; });
    cardToUnlock = true;
    EventStream::FireEvent(Enums::EventTypes::CardAdded);
    EXPECT_TRUE(marker.ActiveSelf());

    ASSERT_TRUE(TapOn(world, *bottomBar->OpenCardsWindowButton()));
    // The flag is still true here, so the marker goes because the cards were opened, not because
    // there is nothing left to unlock.
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_EQ(LastClickAction(), "open_cards_panel");
    ASSERT_TRUE(CardsWindow::Instance()->IsOpen());
    // Closed again so that the collections button can be tapped.
    CardsWindow::Instance()->CloseWindow();
    driver.Seconds(0.5);

    ASSERT_TRUE(TapOn(world, *bottomBar->OpenCollectionsWindowButton()));
    EXPECT_EQ(LastClickAction(), "show_collection");
}

TEST_F(HudTest, TheFinishButtonAppearsWhenCalledForAndOpensTheVictoryScreenOnce) {
    Button& finish = *bottomBar->FinishLevelButton();
    EXPECT_FALSE(finish.gameObject().ActiveSelf());
    // TapOn is false for a hidden button, as there is nothing on screen to hit.
    EXPECT_FALSE(TapOn(world, finish));

    BottomBar::Instance()->ShowFinishLevelButton();
    ASSERT_TRUE(TapOn(world, finish));
    EXPECT_FALSE(finish.gameObject().ActiveSelf()) << "a second tap must not open the victory screen again";
    EXPECT_TRUE(log->Contains("[BottomBar] Level finished"));
    driver.Seconds(0.5);
    ASSERT_TRUE(VictoryScreen::HasInstance());
    VictoryScreen& victory = *VictoryScreen::Instance();
    EXPECT_TRUE(victory.IsVisible());
    // Showing the victory screen does not end the run: the key stays until the next button is
    // pressed and is gone after the scene has changed.
    EXPECT_TRUE(store->HasKey("ActiveLevel")) << "the level ends only with next";
    // Only "next" leaves the screen: neither a close button nor a tap around it.
    EXPECT_FALSE(victory.CloseButton() != nullptr && victory.CloseButton()->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(TapOn(world, *victory.NextLevelButton()));
    // Leaving the scene may take some frames, so the saved keys are checked only after the active
    // scene has changed.
    ASSERT_TRUE(driver.Until([&] { return world.scenes().ActiveSceneBuildIndex() != Scenes::Game; }, 1.0));
    EXPECT_FALSE(store->HasKey("ActiveLevel"));
    // The default of 0 differs from the expected 1, so a missing key fails the check.
    EXPECT_EQ(store->GetInt("NextLevelToBeat", 0), 1);
}

TEST_F(HudTest, TheBarsGoAwayDuringAnIntroFlight) {
    GameObject& top = topBar->gameObject();
    GameObject& bottom = bottomBar->gameObject();
    EXPECT_TRUE(top.ActiveInHierarchy());
    EXPECT_TRUE(bottom.ActiveInHierarchy());
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    EXPECT_FALSE(top.ActiveInHierarchy());
    EXPECT_FALSE(bottom.ActiveInHierarchy());
    // The bars are inactive when this event arrives, so whatever brings them back must still hear
    // it while they are hidden.
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    EXPECT_TRUE(top.ActiveInHierarchy());
    EXPECT_TRUE(bottom.ActiveInHierarchy());
}

TEST_F(HudTest, EnteringTheGameSceneAgainKeepsOneSetOfPopups) {
    // Leaves the game scene by way of the stage map, so that the load below is a true second
    // entry.
    Hub()->AdvanceLevel();
    ASSERT_TRUE(
        driver.Until([&] { return world.scenes().ActiveSceneBuildIndex() == Scenes::StageMap; }, 2.0));
    // The run keys are written again because the game scene is to be entered as a run under way,
    // as in SetUp.
    WriteRunKeys();
    world.scenes().LoadScene(Scenes::Game);
    driver.Frames(3);
    // Inactive objects are counted too, so a hidden duplicate of a popup or bar would be noticed.
    EXPECT_EQ(world.FindAll<YesNoPopupWindow>(true).size(), 1u);
    EXPECT_EQ(world.FindAll<BottomBar>(true).size(), 1u);
    EXPECT_EQ(log->Count(LogLevel::Error, "[Singleton]"), 0);
    ASSERT_NE(YesNoPopupWindow::Instance(), nullptr);
    Message message;
    message.MessageTitle = "Again";
    // One popup in the scene is not enough: the shared instance must also be the live one, which
    // is shown by opening it.
    YesNoPopupWindow::Instance()->ShowPopup(message);
    driver.Seconds(0.5);
    EXPECT_TRUE(YesNoPopupWindow::Instance()->IsVisible());
}

// A level won while its intro flight still hides the bars keeps its finish button.
class HudBeforeItStartsTest : public testing::InterfaceTest {};

TEST_F(HudBeforeItStartsTest, AFinishButtonAskedForBeforeTheBarStartsIsKept) {
    BuildHudCanvas(world);
    // Fired before the first frame, so the bars are hidden before they can start.
    EventStream::FireEvent(Enums::EventTypes::CinematicsStarted);
    driver.Frames(2);
    // The instance can already be reached although the bar has not started, which lets a level
    // call for the button this early.
    BottomBar& bar = *BottomBar::Instance();
    EXPECT_FALSE(bar.HasStarted());
    // The request has to be remembered: when the bar starts after the flight, its own setup must
    // not hide the button again.
    bar.ShowFinishLevelButton();
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    driver.Frames(2);
    EXPECT_TRUE(bar.HasStarted());
    EXPECT_TRUE(bar.FinishLevelButton()->gameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace orc::game
