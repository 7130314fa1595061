// The daily login in the real game scene with the shipped calendar: when the window opens, what its
// tiles and buttons show, what each kind of reward gives, and that the streak survives a restart.
#include "game/ui/rewards/DailyLoginWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ScriptedAds.h"
#include "game/core/DateTime.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/items/ItemSchema.h"
#include "game/progression/UnitManager.h"
#include "game/rewards/DailyLoginDataJSON.h"
#include "game/ui/dev/DeveloperCommands.h"
#include "tests/game/core/ShippedGameSceneTest.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::TapOn;
using Resource = Enums::ResourceType;

// Drives the daily login through the whole game scene: a test writes a streak into the store, sets
// `now`, loads the scene, then reads the window, taps its buttons and checks wallet, inventory,
// analytics and the saved record. The store outlasts a scene load, so loading the scene again
// stands for a restart. `now` and the record must be set before EnterGameScene, because the daily
// login check runs during the wait inside it. The dates all lie in June 2026 at one fixed offset
// of 120 minutes, so the difference between two of them is plain hours.
DateTime At(int day, int hour) {
    return *DateTime::FromParts({2026, 6, day, hour, 0, 0, 0, DateTime::Kind::Local, 120});
}

// The shipped calendar: Day 1 150 Gold, Day 2 100 XP, Day 3 an Upgrade Scroll, Day 4 5 Crystals,
// Day 5 a Crossbowman card, Day 6 500 Gold, Day 7 an Upgrade Stone.
class DailyLoginWindowTest : public testing::ShippedGameSceneTest {
protected:
    // The clock starts at 10 June 09:00, the same moment the saved streaks below give as their
    // last grant, so such a streak is zero hours old until a test moves `now`.
    DailyLoginWindowTest() : ShippedGameSceneTest(At(10, 9)) {}

    // The clock shift belongs to DateTime itself and not to the fixture, so without this reset a
    // shifted clock would carry over into the next test.
    void TearDown() override {
        ShippedGameSceneTest::TearDown();
        DateTime::SetClockShift({});
    }

    // The streak as a save holds it: `day` granted at `granted`, `pending` waiting.
    void SaveStreak(const DateTime& granted, int day, std::string pending = "") {
        // Written under the key that Saved() reads, so the game parses it as if an earlier session
        // had left it.
        store->SetString("DailyLogin", DailyLoginDataJSON{granted, day, std::move(pending)}.ToJson());
    }
    // Enters the game scene (again) and waits for the start-up queue's daily login check.
    void EnterGameScene() {
        world.scenes().LoadScene(Scenes::Game);
        driver.Seconds(1.5);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_NE(Hub(), nullptr);
    }
    // Finds the window while it is closed too, since many tests ask a closed one for IsOpen().
    // Tests call this again after each scene load instead of keeping the old reference. EXPECT is
    // used because the ASSERT macros of gtest need a function that returns void.
    DailyLoginWindow& Window() {
        auto* window = world.FindFirst<DailyLoginWindow>(true);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    bool Shown(const ButtonWithText* button) const {
        return button != nullptr && button->gameObject().ActiveInHierarchy();
    }
    // Goes through a tap on the screen instead of calling the button's handler, so a button that
    // cannot be reached fails the test. The half second lets the window react before the caller
    // checks anything.
    void Tap(ButtonWithText* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(TapOn(world, *button->GetButton())) << button->gameObject().Name() << " is not on screen";
        driver.Seconds(0.5);
    }
    int Amount(Resource type) { return Hub()->GetGameResource(type)->GetResourceAmount(); }
    // Parses the text in the store, not the live DailyLoginData, so an expectation on it proves
    // that the change was written.
    DailyLoginDataJSON Saved() {
        return DailyLoginDataJSON::FromJson(store->GetString("DailyLogin"), DateTime::MinValue()).record;
    }
    int ButtonEvents(const std::string& action) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            // The whole parameter list is compared: an event that carries anything besides this
            // one click_action is not counted.
            return e.name == "button_clicked" &&
                   e.parameters == AnalyticsParameters{{"click_action", std::string(action)}};
        }));
    }
    // What each tile shows: "c" check mark, "x" cross, "g" green frame, "-" none of them.
    std::string TileMarks() {
        std::string marks;
        for (const auto& tile : Window().RewardTiles()) {
            std::string mark;
            if (tile->CheckMark()->ActiveSelf())
                mark += "c";
            if (tile->Cross()->ActiveSelf())
                mark += "x";
            if (tile->Frame()->GetColor() == RewardTile::kCurrentRewardFrameColor)
                mark += "g";
            // A tile without marks still adds "-", so the position in the string gives the day. "c
            // g - - - - -" reads as day 1 collected and day 2 on offer.
            marks += (marks.empty() ? "" : " ") + (mark.empty() ? "-" : mark);
        }
        return marks;
    }
};

TEST_F(DailyLoginWindowTest, ADayAfterTheFirstStartDayOneIsOfferedClaimedAndKeptOverARestart) {
    EnterGameScene();
    EXPECT_FALSE(Window().IsOpen()) << "nothing on the first start";
    // The first start gives nothing but records its own time, and the wait for day 1 counts from
    // there.
    driver.Seconds(3.5);
    EXPECT_EQ(Saved().lastLoginDate, At(10, 9));

    now = At(11, 8);  // 23 hours on
    EnterGameScene();
    EXPECT_FALSE(Window().IsOpen());

    now = At(11, 10);  // 25 hours on
    // The starts before this one may have logged the check as well, so only the difference to this
    // count matters.
    const int offlineChecks = log->Count(LogLevel::Info, "offline revenue check");
    EnterGameScene();
    DailyLoginWindow& window = Window();
    ASSERT_TRUE(window.IsOpen());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(TileMarks(), "g - - - - - -");
    const RewardTile& first = *window.RewardTiles().front();
    EXPECT_EQ(first.DayText()->GetText(), "Day 1");
    EXPECT_EQ(first.DescText()->GetText(), "150");
    EXPECT_EQ(first.Icon()->Sprite(), "Icons/Rewards/Gold");
    EXPECT_EQ(window.RewardTiles()[2]->DescText()->GetText(), "Upgrade Scroll");
    EXPECT_EQ(window.RewardTiles()[4]->DescText()->GetText(), "Crossbowman");
    // An unbroken streak offers the plain claim alone; the other two buttons belong to a missed
    // day.
    EXPECT_TRUE(Shown(window.ClaimRewardButton()));
    EXPECT_FALSE(Shown(window.ClaimFirstRewardButton()));
    EXPECT_FALSE(Shown(window.WatchAdAndClaimRewardButton()));
    // Five seconds is well beyond the one second that is enough after the claim below, so an
    // unchanged count means the queue is held back and not just slow.
    driver.Seconds(5.0);
    EXPECT_EQ(log->Count(LogLevel::Info, "offline revenue check"), offlineChecks)
        << "the next start-up action waits while the clock stands";

    const int gold = Amount(Resource::Gold);
    Tap(window.ClaimRewardButton());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_EQ(Amount(Resource::Gold), gold + 150);
    EXPECT_EQ(ButtonEvents("collect_daily_reward"), 1);
    const DailyLoginDataJSON saved = Saved();
    EXPECT_EQ(saved.currentLoginDay, 1);
    EXPECT_EQ(saved.currentRewardID, "");
    // The date moves to the moment of the claim, so the next day counts from 10:00: 20:00 is ten
    // hours on and too early, 11:00 on the 12th is 25 hours on and brings day 2.
    EXPECT_EQ(saved.lastLoginDate, At(11, 10));
    EXPECT_NE(store->GetString("GameResources").find(std::to_string(gold + 150)), std::string::npos)
        << "the claim is saved at once";
    driver.Seconds(1.0);
    EXPECT_EQ(log->Count(LogLevel::Info, "offline revenue check"), offlineChecks + 1);

    // Restarted the same day: nothing more; a day later, day 2.
    now = At(11, 20);
    EnterGameScene();
    EXPECT_FALSE(Window().IsOpen());
    now = At(12, 11);
    EnterGameScene();
    ASSERT_TRUE(Window().IsOpen());
    EXPECT_EQ(TileMarks(), "c g - - - - -");
}

// The saved streak already has day 1, so the four starts claim days 2 to 5: XP, scroll, crystals
// and card. Each start is exactly 24 hours after the last grant, which is already enough for the
// next reward. Scroll and card must be given by the claim itself, before their popup is confirmed.
TEST_F(DailyLoginWindowTest, EveryKindOfRewardIsGrantedAtOnce) {
    // Day 1 to 4 in turn, a day apart, each claimed.
    SaveStreak(At(10, 9), 1);
    now = At(11, 9);
    EnterGameScene();
    UnitXPManager& experience = *Hub()->GetUnitXPManager();
    std::vector<int> xp;
    // The level is weighted so that a level-up still counts as a gain. From level 1 with 20 XP to
    // level 2 with 5 XP the value goes from 100020 to 200005, while the XP alone would fall.
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
        xp.push_back(experience.GetCurrentXP(unit) + experience.GetCurrentLevel(unit) * 100000);
    Tap(Window().ClaimRewardButton());
    std::size_t i = 0;
    // Runs in the same enum order as the loop that filled `xp`, so `i` pairs each unit with its
    // own earlier value.
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        const int after = experience.GetCurrentXP(unit) + experience.GetCurrentLevel(unit) * 100000;
        EXPECT_GT(after, xp[i++]) << Enums::GetEnumName(unit) << " got its 100 XP, built or not";
    }

    now = At(12, 9);
    EnterGameScene();
    const std::size_t items = Hub()->GetInventory()->Items().size();
    Tap(Window().ClaimRewardButton());
    const auto& owned = Hub()->GetInventory()->Items();
    ASSERT_EQ(owned.size(), items + 1) << "the item is in the inventory before the popup is confirmed";
    const ItemInstance& scroll = *owned.back();
    EXPECT_EQ(scroll.itemSchema->name, "Upgrade Scroll");
    // The level varies within 3 to 6, so the popup text below is built from the level the item
    // really got.
    EXPECT_GE(scroll.lvl, 3);
    EXPECT_LE(scroll.lvl, 6);
    auto* popup = world.FindFirst<OkPopupWithImage>(true);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->PopupBodyText()->GetText(),
              "You received Upgrade Scroll (+" + std::to_string(scroll.lvl) + ")!");
    EXPECT_EQ(popup->PopupImage()->Sprite(), scroll.itemSchema->icon);
    // Leaving with the popup open keeps the item: it was saved with the claim.
    EXPECT_NE(store->GetString("Inventory").find("Upgrade Scroll"), std::string::npos);
    popup->ConfirmAndCloseWindow();
    driver.Seconds(0.5);
    EXPECT_EQ(Hub()->GetInventory()->Items().size(), items + 1) << "confirming adds nothing more";

    now = At(13, 9);
    EnterGameScene();
    const int crystals = Amount(Resource::Crystals);
    Tap(Window().ClaimRewardButton());
    EXPECT_EQ(Amount(Resource::Crystals), crystals + 5);

    now = At(14, 9);
    EnterGameScene();
    UnitManager& cards = *UnitManager::Instance();
    const int crossbowmen = cards.GetCurrentCards(Enums::UnitNames::Crossbowman);
    Tap(Window().ClaimRewardButton());
    EXPECT_EQ(cards.GetCurrentCards(Enums::UnitNames::Crossbowman), crossbowmen + 1);
    // Looked up anew, because the scene has been loaded again since the first popup.
    popup = world.FindFirst<OkPopupWithImage>(true);
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->PopupBodyText()->GetText(), "You received Crossbowman card!");
    EXPECT_EQ(Saved().currentLoginDay, 5);
}

TEST_F(DailyLoginWindowTest, AfterAMissedDayThePlayerRestartsAtDayOne) {
    SaveStreak(At(10, 9), 3);
    now = At(12, 11);  // 50 hours on
    EnterGameScene();
    DailyLoginWindow& window = Window();
    ASSERT_TRUE(window.IsOpen());
    // Days 1 to 3 stay checked. Day 4 carries both marks: the cross for being missed and the green
    // frame because it can still be won back.
    EXPECT_EQ(TileMarks(), "c c c xg - - -");
    EXPECT_FALSE(Shown(window.ClaimRewardButton()));
    EXPECT_TRUE(Shown(window.ClaimFirstRewardButton()));
    EXPECT_TRUE(Shown(window.WatchAdAndClaimRewardButton()));

    // Day 1 pays gold and day 4 pays crystals, so reading both balances shows which of the two
    // rewards was given.
    const int gold = Amount(Resource::Gold);
    const int crystals = Amount(Resource::Crystals);
    Tap(window.ClaimFirstRewardButton());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(Amount(Resource::Gold), gold + 150) << "day 1's reward";
    EXPECT_EQ(Amount(Resource::Crystals), crystals) << "not day 4's";
    // The streak restarts at 1 instead of moving on to 4.
    EXPECT_EQ(Saved().currentLoginDay, 1);
    EXPECT_EQ(Saved().currentRewardID, "");
    EXPECT_EQ(ButtonEvents("collect_1st_daily_reward"), 1);
}

TEST_F(DailyLoginWindowTest, AfterAMissedDayAnAdvertisementWatchedToItsEndKeepsTheStreak) {
    SaveStreak(At(10, 9), 3);
    now = At(12, 11);
    sdk->script().earns = false;
    EnterGameScene();
    DailyLoginWindow& window = Window();
    ASSERT_TRUE(window.IsOpen());
    const int crystals = Amount(Resource::Crystals);

    // Closed before its reward: nothing, and the window stays.
    Tap(window.WatchAdAndClaimRewardButton());
    EXPECT_TRUE(window.IsOpen());
    EXPECT_EQ(Amount(Resource::Crystals), crystals);
    // The missed reward is still pending after the abandoned advertisement, which is what makes a
    // second try possible.
    EXPECT_EQ(Hub()->GetDailyLoginData().CurrentRewardID(), "Day 4");

    sdk->script().earns = true;
    driver.Seconds(0.5);  // the next advertisement loads
    Tap(window.WatchAdAndClaimRewardButton());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(Amount(Resource::Crystals), crystals + 5);
    EXPECT_EQ(Saved().currentLoginDay, 4);
    // Both taps on the advertisement button count here, including the one that earned nothing. The
    // event below is sent only for the try that gave the reward.
    EXPECT_EQ(ButtonEvents("collect_next_daily_reward"), 2);
    EXPECT_EQ(ButtonEvents("collect_daily_reward"), 1);
}

TEST_F(DailyLoginWindowTest, WithoutAnAdvertisementItsButtonIsGreyedOut) {
    sdk->script().loads = false;
    SaveStreak(At(10, 9), 3);
    now = At(12, 11);
    EnterGameScene();
    // Gives the window two more frames before the state of its button is read.
    driver.Frames(2);
    ButtonWithText* watch = Window().WatchAdAndClaimRewardButton();
    EXPECT_FALSE(watch->Group().Interactable());
    EXPECT_TRUE(Shown(Window().ClaimFirstRewardButton()));
}

TEST_F(DailyLoginWindowTest, ClosingTheWindowLeavesTheRewardPendingForTheNextStart) {
    SaveStreak(At(10, 9), 5);
    now = At(11, 10);
    EnterGameScene();
    ASSERT_TRUE(Window().IsOpen());
    // The close button is tapped directly, since Tap() takes a ButtonWithText.
    ASSERT_TRUE(TapOn(world, *Window().CloseButton()));
    driver.Seconds(0.5);
    EXPECT_FALSE(Window().IsOpen());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    driver.Seconds(3.5);
    // The offered day is stored as pending although nothing was claimed, so it survives the
    // restart.
    EXPECT_EQ(Saved().currentRewardID, "Day 6");

    now = At(11, 12);
    EnterGameScene();
    ASSERT_TRUE(Window().IsOpen()) << "offered again within the day";
    // The same picture as before closing: five days collected and day 6 still on offer, neither
    // skipped nor marked as missed.
    EXPECT_EQ(TileMarks(), "c c c c c g -");
}

TEST_F(DailyLoginWindowTest, ADamagedRecordIsKeptAsideAndItsGoodPartsLoad) {
    // Valid JSON in which only the date cannot be read. The day is usable, so the test can tell a
    // partial load from a full reset.
    constexpr const char* kDamaged =
        R"({"lastLoginDate":"last tuesday","currentLoginDay":3,"currentRewardID":""})";
    store->SetString("DailyLogin", kDamaged);
    EnterGameScene();
    EXPECT_EQ(store->GetString("DailyLogin.unreadable"), kDamaged);
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"DailyLogin\""), 1);
    const DailyLoginData& data = Hub()->GetDailyLoginData();
    EXPECT_EQ(data.CurrentLoginDay(), 3) << "the streak is kept";
    // The unreadable date is replaced by the current time, so no reward is due at this start and
    // the window stays closed.
    EXPECT_EQ(data.LastLoginDate(), At(10, 9)) << "and waits a day from now";
    EXPECT_FALSE(Window().IsOpen());
}

TEST_F(DailyLoginWindowTest, TheDeveloperClockBringsTheNextDayWithoutTouchingTheSavedDates) {
    SaveStreak(At(10, 9), 2);
    EnterGameScene();
    driver.Seconds(1.0);  // the start-up checks are done
    EXPECT_FALSE(Window().IsOpen());
    // A move of zero hours is refused.
    EXPECT_FALSE(DeveloperCommands::MoveClockForward(0).done);

    const DeveloperCommands::Outcome moved = DeveloperCommands::MoveClockForward(25);
    EXPECT_TRUE(moved.done);
    EXPECT_EQ(moved.message, "the clock moved 25 h forward (25 h ahead)");
    EXPECT_EQ(DateTime::Now(), At(11, 10));
    // Only the clock moves. The old date against the new time is what makes the 25 hours of
    // absence.
    EXPECT_EQ(Saved().lastLoginDate, At(10, 9)) << "the saved dates stay";
    // No scene is loaded here: the checks run again inside the running scene.
    driver.Seconds(1.5);
    ASSERT_TRUE(Window().IsOpen()) << "the start-up checks run again, as for a player coming back";
    EXPECT_EQ(TileMarks(), "c c g - - - -");
    Tap(Window().ClaimRewardButton());
    EXPECT_EQ(Saved().lastLoginDate, At(11, 10)) << "a claim on the moved clock records the moved time";
    // The offline revenue check follows, counting from the moment the clock was moved.
    driver.Seconds(1.0);
    // 25 hours x 60 = 1500 minutes.
    EXPECT_TRUE(log->Contains("Offline revenue: 1500 minutes away"))
        << "the absence the clock made is offered";

    EXPECT_TRUE(DeveloperCommands::ResetClock().done);
    EXPECT_EQ(DateTime::Now(), At(10, 9));
    // The first reset already removed the shift, so a second one has nothing to do and reports
    // that.
    EXPECT_FALSE(DeveloperCommands::ResetClock().done);
}

}  // namespace
}  // namespace orc::game
