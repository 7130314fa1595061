/*
 * Follows the timed stats bonus from a tap on its button, through a rewarded advertisement, to the
 * labels, the unit stats, the events and the stored record. The tests move the clock `now` by hand
 * and then run frames, because the button and the hub notice a new time while frames run. The
 * "AdBonus" text in the store is the other way in and out: a test writes it before the scene loads
 * or reads it after SaveGameNow. EnterGameScene has to run before Watch, Value or Timer, since it
 * finds the button they use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/ScriptedAds.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/core/DateTime.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/services/AdStatsBonusUI.h"
#include "game/services/AdsManager.h"
#include "tests/game/core/ShippedGameSceneTest.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using Stat = Enums::UnitStatTypes;

// The record that is saved when no bonus runs: no stacks and the earliest date, written without an
// offset. Tests compare it as text, so key order and spacing count.
constexpr const char* kFreshRecord = R"({"bonusStack":0,"bonusFinishDate":"0001-01-01T00:00:00"})";

// The last part is the zone offset in minutes: 60 is why saved dates end in "+01:00". The parts
// must form a valid date, as the result is dereferenced unchecked.
DateTime At(int hour, int minute, int second) {
    return *DateTime::FromParts({2026, 3, 14, hour, minute, second, 0, DateTime::Kind::Local, 60});
}

// The real game scene with the shipped data, a level run under way, a clock the test sets and an
// advertisement network whose rewarded advertisements play to their end as soon as they show.
class AdStatsBonusTest : public testing::ShippedGameSceneTest {
protected:
    AdStatsBonusTest() : ShippedGameSceneTest(At(10, 0, 0)) {}

    // Hides the base version so that the button is looked up after each entry; the one found
    // earlier belonged to the scene before.
    void EnterGameScene() {
        ShippedGameSceneTest::EnterGameScene();
        button = world.FindFirst<AdStatsBonusUI>(true);
        ASSERT_NE(button, nullptr);
    }
    // The player presses the bonus button; the advertisement plays and its reward is handed over.
    void Watch() {
        ASSERT_TRUE(testing::TapOn(world, *button->GetStatsBonusButton()));
        // The reward is paid on the frame loop, a frame after the close is handled, so three
        // frames leave it paid before the caller looks.
        driver.Frames(3);
    }
    // What the button shows: "" while the labels are hidden.
    std::string Value() const { return Shown(button->BonusValueText()); }
    std::string Timer() const { return Shown(button->TimerText()); }
    static std::string Shown(const Text* label) {
        return label->gameObject().ActiveInHierarchy() ? label->GetText() : std::string();
    }
    // Needs the game scene: Hub() is null once the stage map is loaded.
    int Stack() const { return Hub()->GetAdStatsBonus().BonusStack(); }

    AdStatsBonusUI* button = nullptr;
};

TEST_F(AdStatsBonusTest, EachWatchAddsAStackUpToTwoAndRestartsTheTwoMinutes) {
    EnterGameScene();
    EXPECT_EQ(Value(), "");
    EXPECT_EQ(Timer(), "");
    int changes = 0;
    // Declared after `changes`, so the connection is released before the counter that its listener
    // writes to.
    ScopedConnection changed =
        EventStream::AddListener(Enums::EventTypes::AdBonusChanged, [&] { ++changes; });

    Watch();
    EXPECT_EQ(Value(), "+50%");
    EXPECT_EQ(Timer(), "02:00");
    EXPECT_EQ(changes, 1);
    now = now.AddSeconds(30);
    driver.Frames(1);
    EXPECT_EQ(Timer(), "01:30");

    Watch();
    EXPECT_EQ(Value(), "+100%");
    EXPECT_EQ(Timer(), "02:00");
    // 120 - 50.5 leaves 69.5 seconds; cut down to 69 this reads 01:09, where rounding up would
    // give 01:10.
    now = now.AddSeconds(50.5);
    driver.Frames(1);
    EXPECT_EQ(Timer(), "01:09");  // whole seconds left, cut down

    // A third keeps two stacks and starts the countdown again.
    Watch();
    EXPECT_EQ(Stack(), 2);
    EXPECT_EQ(Value(), "+100%");
    EXPECT_EQ(Timer(), "02:00");
    // The end is two minutes from this watch, not two minutes on top of the 69.5 seconds that were
    // left.
    EXPECT_EQ(Hub()->GetAdStatsBonus().BonusFinishDate(), now.AddSeconds(120));
    // The third watch raises the event too, although the stack stays at two: the end date has
    // moved.
    EXPECT_EQ(changes, 3);
    // The parameters are compared as well as the name, because other buttons also send
    // "button_clicked".
    EXPECT_EQ(
        std::count_if(events.begin(), events.end(),
                      [](const auto& e) {
                          return e.name == "button_clicked" &&
                                 e.parameters ==
                                     AnalyticsParameters{{"click_action", std::string("get_ad_stats_bonus")}};
                      }),
        3);

    // The countdown runs out: everything goes at once.
    now = now.AddSeconds(120);
    // The clock now equals the end date exactly, and zero time left already counts as over.
    driver.Frames(1);
    // From two stacks straight to none; they do not run out one after the other.
    EXPECT_EQ(Stack(), 0);
    EXPECT_EQ(Value(), "");
    EXPECT_EQ(changes, 4);
}

TEST_F(AdStatsBonusTest, NewUnitsGetTheBonusOnHealthAndStrength) {
    EnterGameScene();
    // Read before the first watch, as the baseline. One stack multiplies by 1.5 and two by 2.0, so
    // each adds half of the plain value and they do not compound to 2.25.
    const auto plain =
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames::Swordsman, 1.0f, 1.0f);
    Watch();
    const auto boosted =
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames::Swordsman, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(boosted.GetCurrentStat(Stat::Health), plain.GetCurrentStat(Stat::Health) * 1.5f);
    EXPECT_FLOAT_EQ(boosted.GetCurrentStat(Stat::Strength), plain.GetCurrentStat(Stat::Strength) * 1.5f);
    // A stat outside the bonus has to stay as it was.
    EXPECT_FLOAT_EQ(boosted.GetCurrentStat(Stat::AttackSpeed), plain.GetCurrentStat(Stat::AttackSpeed));
    Watch();
    const auto doubled =
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames::Swordsman, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(doubled.GetCurrentStat(Stat::Health), plain.GetCurrentStat(Stat::Health) * 2.0f);
}

TEST_F(AdStatsBonusTest, AnAdvertisementNotReadyOrNotWatchedToItsRewardChangesNothing) {
    // Set before the scene loads, so that the manager's very first load already fails and the tap
    // finds nothing to show.
    sdk->script().loads = false;
    EnterGameScene();
    Watch();
    EXPECT_EQ(Stack(), 0);
    EXPECT_EQ(Value(), "");
    sdk->script() = {.loads = true, .earns = false};
    // Loads are retried every two seconds; 2.1 gets just past the next check.
    driver.Seconds(2.1);  // the next check loads one
    Watch();
    // One show for two taps: the first had no advertisement, the second showed one that closed
    // without its reward.
    EXPECT_EQ(sdk->counts().rewardedShows, 1);
    EXPECT_EQ(Stack(), 0);
    EXPECT_EQ(store->GetString("AdBonus", ""), "");
}

TEST_F(AdStatsBonusTest, ABonusThatRanOutWhileTheGameWasClosedIsClearedWhenTheButtonFirstRuns) {
    EnterGameScene();
    EXPECT_EQ(store->GetString("AdBonus"), "");
    // Saving without a bonus still writes a record, the fresh one.
    Hub()->SaveGameNow();
    EXPECT_EQ(store->GetString("AdBonus"), kFreshRecord);

    Watch();
    now = now.AddSeconds(30);
    Hub()->SaveGameNow();
    // Watched at 10:00:00 and saved at 10:00:30, yet the record holds the end, 10:02:00, and not
    // the time left. That is what lets the bonus run on while the game is closed.
    EXPECT_EQ(store->GetString("AdBonus"),
              R"({"bonusStack":1,"bonusFinishDate":"2026-03-14T10:02:00+01:00"})");

    // Closed with 90 seconds left, opened again five minutes later.
    world.scenes().LoadScene(Scenes::StageMap);
    driver.Frames(2);
    ASSERT_EQ(Hub(), nullptr);
    // The clock reaches 10:05:30, past the stored end of 10:02:00.
    now = now.AddMinutes(5);
    world.scenes().LoadScene(Scenes::Game);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Stack(), 1);  // read back as saved; units made now would still get it
    int changes = 0;
    // Subscribed between the load and the first frame, because that frame clears the bonus and
    // raises the event.
    ScopedConnection changed =
        EventStream::AddListener(Enums::EventTypes::AdBonusChanged, [&] { ++changes; });
    driver.Frames(1);
    EXPECT_EQ(Stack(), 0);
    EXPECT_EQ(changes, 1);
    // The scene was loaded again, so the old pointer no longer belongs to it.
    button = world.FindFirst<AdStatsBonusUI>(true);
    EXPECT_EQ(Value(), "");
    Hub()->SaveGameNow();
    EXPECT_EQ(store->GetString("AdBonus"), kFreshRecord);
}

TEST_F(AdStatsBonusTest, ABonusStillRunningAfterARestartCountsOnFromItsEndDate) {
    // The clock stands at 10:00:00, so an end at 10:01:15 leaves 75 seconds, shown as 01:15.
    store->SetString("AdBonus", R"({"bonusStack":2,"bonusFinishDate":"2026-03-14T10:01:15+01:00"})");
    EnterGameScene();
    EXPECT_EQ(Value(), "+100%");
    EXPECT_EQ(Timer(), "01:15");
}

TEST_F(AdStatsBonusTest, ADamagedRecordIsKeptAsideAndTheGameStartsWithoutBonus) {
    // A null `kept` means that the key is gone afterwards.
    struct Case {
        const char* text;
        int stack;
        const char* kept;  // what the key holds afterwards
    };
    // Text that cannot be read as a record (cut short, a stack in words, a date in words) is
    // removed. A readable one with impossible values is mended: 7 stacks become 2 with the end
    // date kept, and a stack without a real end date becomes the fresh record.
    const Case cases[] = {
        {"{\"bonusStack\":1", 0, nullptr},
        {R"({"bonusStack":"one","bonusFinishDate":"2026-03-14T10:01:00+01:00"})", 0, nullptr},
        {R"({"bonusStack":1,"bonusFinishDate":"tomorrow"})", 0, nullptr},
        {R"({"bonusStack":7,"bonusFinishDate":"2026-03-14T10:01:00+01:00"})", 2,
         R"({"bonusStack":2,"bonusFinishDate":"2026-03-14T10:01:00+01:00"})"},
        {R"({"bonusStack":1,"bonusFinishDate":"0001-01-01T00:00:00"})", 0, kFreshRecord},
    };
    for (const Case& c : cases) {
        // Removes the copy from the row before, so that the check below sees what this row left.
        store->DeleteKey("AdBonus.unreadable");
        store->SetString("AdBonus", c.text);
        // Clears static state from the last round, so that each row begins like a new start of the
        // game.
        GlobalControl::ResetClassStateForTests();
        EnterGameScene();
        EXPECT_EQ(Stack(), c.stack) << c.text;
        // The original text is set aside for the mended rows too, not just for the removed ones.
        EXPECT_EQ(store->GetString("AdBonus.unreadable"), c.text);
        if (c.kept != nullptr) {
            EXPECT_EQ(store->GetString("AdBonus"), c.kept) << c.text;
        } else {
            EXPECT_FALSE(store->HasKey("AdBonus")) << c.text;
        }
        EXPECT_TRUE(log->Contains("\"AdBonus\"")) << c.text;
        world.scenes().LoadScene(Scenes::StageMap);
        driver.Frames(2);
    }
}

}  // namespace
}  // namespace orc::game
