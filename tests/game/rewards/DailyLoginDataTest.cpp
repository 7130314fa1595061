// The login streak's day rule and its saved record, on a seven-day calendar and a clock the test
// sets.
#include "game/rewards/DailyLoginData.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/rewards/DailyRewardsDatabase.h"
#include "tests/support/ScopedCatalogue.h"

namespace orc::game {
namespace {

// Builds rewards named "Day 1" to "Day 7", worth 100 to 700. The tests compare offers by these
// names, so the name has to carry the number of its day.
std::unique_ptr<GameCatalogue> SevenDays() {
    auto catalogue = std::make_unique<GameCatalogue>();
    for (int day = 1; day <= 7; ++day) {
        DailyReward reward;
        reward.rewardID = "Day " + std::to_string(day);
        reward.rewardAmount = 100 * day;
        catalogue->dailyRewards.push_back(reward);
    }
    return catalogue;
}
using ScopedCalendar = testing::BasicScopedCatalogue<&SevenDays>;

constexpr int kSummerOffset = 120;  // minutes, as a local time of +02:00

// The offset is given outright, which keeps the instant the same in whatever time zone the tests
// run. FromParts returns a value that has to be dereferenced; these parts are a valid date.
DateTime Start() {
    return *DateTime::FromParts({2026, 6, 1, 9, 0, 0, 0, DateTime::Kind::Local, kSummerOffset});
}

// The defaulted comparison also serves std::optional<Offer> and std::vector<Offer>, so whole
// results can be compared in one expectation.
struct Offer {
    std::string rewardID;
    bool missed = false;
    bool operator==(const Offer&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Offer.
// A failed comparison then prints "Day 4" missed instead of raw bytes.
void PrintTo(const Offer& offer, std::ostream* out) {
    *out << "\"" << offer.rewardID << "\"" << (offer.missed ? " missed" : "");
}

class DailyLoginDataTest : public ::testing::Test {
protected:
    // The day rule at `hours` after Start(); the offer it made, if any.
    std::optional<Offer> LogInAfter(DailyLoginData& data, double hours) {
        // Stays empty unless OnPlayerLogged calls back before it returns. The callback fails the
        // test if it runs twice in one start. The hours count from Start(), not from the previous
        // call, so successive calls on one streak pass growing values.
        std::optional<Offer> offer;
        data.OnPlayerLogged(Start().AddHours(hours), [&offer](const std::string& id, bool missed) {
            EXPECT_FALSE(offer.has_value()) << "one offer per start";
            offer = Offer{id, missed};
        });
        return offer;
    }
    // Goes through the saved record, so a test can begin at any day, date and pending reward
    // without playing the days before it.
    static DailyLoginData Streak(double hoursFromStart, int day, std::string pending = "") {
        return DailyLoginData(DailyLoginDataJSON{Start().AddHours(hoursFromStart), day, std::move(pending)});
    }

    // Both are set up anew for each test, before its body runs, so the rewards are in place when
    // the day rule looks them up and the log holds the messages of that test alone.
    ScopedCalendar calendar;
    ScopedLogCapture log;
};

TEST_F(DailyLoginDataTest, TheFirstRewardComesADayAfterTheFirstStart) {
    // The default constructor takes the last login date from the clock, so the clock is fixed just
    // for that line. It is shared by the whole program and is put back at once; the later steps
    // pass their time in.
    DateTime::SetClock([] { return Start(); });
    DailyLoginData data;
    DateTime::SetClock(nullptr);
    EXPECT_EQ(data.LastLoginDate(), Start());
    EXPECT_EQ(data.CurrentLoginDay(), 0);
    EXPECT_FALSE(data.HasRewardToCollect());

    EXPECT_EQ(LogInAfter(data, 0), std::nullopt) << "first start";
    EXPECT_EQ(LogInAfter(data, 23), std::nullopt);
    EXPECT_EQ(data.LastLoginDate(), Start()) << "a start within the day leaves the date alone";
    // 25 hours have passed since the stored date, so day 0 becomes day 1 and the date moves to
    // this start. The start at 23 hours moved neither.
    EXPECT_EQ(LogInAfter(data, 25), (Offer{"Day 1", false}));
    EXPECT_EQ(data.CurrentLoginDay(), 1);
    EXPECT_EQ(data.CurrentRewardID(), "Day 1");
    EXPECT_EQ(data.LastLoginDate(), Start().AddHours(25));
}

// Day 3 was granted at the start time: what a later start offers.
struct AfterDayThree {
    double hours;
    // Empty when the start brings no offer, in which case the day stays at 3.
    std::optional<Offer> offer;
    int day;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class DailyLoginDayRule : public DailyLoginDataTest, public ::testing::WithParamInterface<AfterDayThree> {};

TEST_P(DailyLoginDayRule, OffersTheNextDayAndFlagsABrokenStreak) {
    const AfterDayThree& expected = GetParam();
    DailyLoginData data = Streak(0, 3);
    EXPECT_EQ(LogInAfter(data, expected.hours), expected.offer);
    EXPECT_EQ(data.CurrentLoginDay(), expected.day);
}

// Both limits belong to the later side: 24 hours exactly earn the next day, and 48 exactly count
// as missed. A missed streak sets the flag but doesn't restart the days, and a gap of 30 days
// still advances by one day, to day 4.
INSTANTIATE_TEST_SUITE_P(Hours, DailyLoginDayRule,
                         ::testing::Values(AfterDayThree{23.99, std::nullopt, 3},
                                           AfterDayThree{24, Offer{"Day 4", false}, 4},
                                           AfterDayThree{30, Offer{"Day 4", false}, 4},
                                           AfterDayThree{47.99, Offer{"Day 4", false}, 4},
                                           AfterDayThree{48, Offer{"Day 4", true}, 4},
                                           AfterDayThree{50, Offer{"Day 4", true}, 4},
                                           AfterDayThree{24 * 30, Offer{"Day 4", true}, 4},
                                           // a clock set back earns nothing
                                           AfterDayThree{-30, std::nullopt, 3}));

TEST_F(DailyLoginDataTest, NoStreakToBreakBeforeDayTwo) {
    // Day 1 granted long ago: the next offer is day 2 with the missed flag; a day 0 record (the first
    // reward never came) is offered day 1 without it.
    DailyLoginData dayOne = Streak(0, 1);
    EXPECT_EQ(LogInAfter(dayOne, 100), (Offer{"Day 2", true}));
    DailyLoginData fresh = Streak(0, 0);
    EXPECT_EQ(LogInAfter(fresh, 100), (Offer{"Day 1", false}));
}

TEST_F(DailyLoginDataTest, AfterTheLastDayTheStreakWrapsToDayOne) {
    // Day 7 is the last of the calendar, so the next day would be 8 and becomes 1.
    DailyLoginData data = Streak(0, 7);
    EXPECT_EQ(LogInAfter(data, 25), (Offer{"Day 1", false}));
    EXPECT_EQ(data.CurrentLoginDay(), 1);
    // A day past the end of a calendar that was shortened since wraps as well.
    DailyLoginData beyond = Streak(0, 12);
    EXPECT_EQ(LogInAfter(beyond, 25), (Offer{"Day 1", false}));
}

TEST_F(DailyLoginDataTest, APendingRewardIsOfferedAgainAndNeverSkipped) {
    DailyLoginData data = Streak(0, 4, "Day 4");
    EXPECT_EQ(LogInAfter(data, 1), (Offer{"Day 4", false})) << "within the day";
    EXPECT_EQ(data.LastLoginDate(), Start());
    // The date moves to 26 hours although the day stays at 4, because a full day has passed since
    // Start(). The start at 27 hours is within a day of that and repeats the offer.
    EXPECT_EQ(LogInAfter(data, 26), (Offer{"Day 4", false}))
        << "a day later the day does not advance past it";
    EXPECT_EQ(data.CurrentLoginDay(), 4);
    EXPECT_EQ(LogInAfter(data, 27), (Offer{"Day 4", false}));

    data.CollectReward();
    EXPECT_FALSE(data.HasRewardToCollect());
    EXPECT_EQ(LogInAfter(data, 40), std::nullopt) << "the next day counts from the last advance (26 h)";
    // 50 - 26 = 24 hours, just enough for the next day. At 40 hours only 14 had passed.
    EXPECT_EQ(LogInAfter(data, 50), (Offer{"Day 5", false}));
}

TEST_F(DailyLoginDataTest, HoursAreMeasuredBetweenInstants) {
    // Day 3 granted at 09:00+02:00; the player flies east to +04:00. At 10:00 local the next day the
    // wall clocks are 25 hours apart but only 23 hours have passed: nothing yet. At 09:30 local two
    // days later (48.5 wall-clock hours, 46.5 real ones) the streak is not broken.
    DailyLoginData data = Streak(0, 3);
    // 240 minutes is the +04:00 of the place the player flew to.
    const auto east = [](int day, int hour, int minute) {
        return *DateTime::FromParts({2026, 6, day, hour, minute, 0, 0, DateTime::Kind::Local, 240});
    };
    std::vector<Offer> offers;
    const auto record = [&offers](const std::string& id, bool missed) { offers.push_back({id, missed}); };
    // In UTC, Start() is 07:00 on 1 June and this start is 06:00 on 2 June, an hour short of a
    // day.
    data.OnPlayerLogged(east(2, 10, 0), record);
    EXPECT_TRUE(offers.empty());
    // This is 05:30 UTC on 3 June, 46.5 hours after Start(). Counting by the wall clock would pass
    // 48 and set the missed flag.
    data.OnPlayerLogged(east(3, 9, 30), record);
    EXPECT_EQ(offers, (std::vector<Offer>{{"Day 4", false}}));
}

TEST_F(DailyLoginDataTest, ALastLoginAheadOfTheClockCountsAsNow) {
    // The clock was set a year ahead and back: the streak waits one day from now, not a year.
    DailyLoginData data = Streak(24 * 365, 2);
    // This start replaces the date in the future with its own time. Without that, the elapsed time
    // would stay negative for a year and no reward could come; with it, the start at 24 hours
    // makes day 2 into day 3.
    EXPECT_EQ(LogInAfter(data, 0), std::nullopt);
    EXPECT_EQ(data.LastLoginDate(), Start());
    EXPECT_EQ(LogInAfter(data, 23), std::nullopt);
    EXPECT_EQ(LogInAfter(data, 24), (Offer{"Day 3", false}));
}

TEST_F(DailyLoginDataTest, TheEarliestDateStartsTheCountNow) {
    // MinValue is the date of a record that was never filled in. Taken literally, it would lie
    // some two thousand years back and earn day 1 at once; instead the count begins with this
    // start.
    DailyLoginData data(DailyLoginDataJSON{DateTime::MinValue(), 0, ""});
    EXPECT_EQ(LogInAfter(data, 0), std::nullopt);
    EXPECT_EQ(data.LastLoginDate(), Start());
}

TEST_F(DailyLoginDataTest, APendingRewardTheCalendarNoLongerHasIsDroppedWithAWarning) {
    DailyLoginData data = Streak(0, 2, "Day 9");
    // With the unknown reward gone, the ordinary rule applies: 25 hours after day 2 comes day 3,
    // not missed.
    EXPECT_EQ(LogInAfter(data, 25), (Offer{"Day 3", false}));
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"Day 9\" is not in the calendar"), 1);
}

TEST_F(DailyLoginDataTest, TilesShowTheDaysCollectedUpToThePendingOne) {
    const DailyLoginData data = Streak(0, 4, "Day 4");
    std::vector<bool> collected;
    for (const DailyReward& reward : DailyRewardsDatabase::GetDailyRewards())
        collected.push_back(data.IsRewardCollected(reward.rewardID));
    // Days 1 to 3 are collected. Day 4 has been reached but is still pending, so its tile stays
    // open like those of the days ahead.
    EXPECT_EQ(collected, (std::vector<bool>{true, true, true, false, false, false, false}));
    const DailyLoginData fresh = Streak(0, 0);
    EXPECT_FALSE(fresh.IsRewardCollected("Day 1"));
}

TEST_F(DailyLoginDataTest, ResettingGrantsDayOneNext) {
    DailyLoginData data = Streak(0, 5, "Day 6");
    // Day 1 becomes the current day and its reward is pending right away, in place of "Day 6". The
    // record doesn't go back to day 0, from which a player would wait a day for the first reward.
    data.ResetDailyLogin();
    EXPECT_EQ(data.CurrentLoginDay(), 1);
    EXPECT_EQ(data.CurrentRewardID(), "Day 1");
}

TEST(DailyLoginDataJSONTest, TheRecordKeepsItsMembersInOrderAndReadsBack) {
    // The seventh part is a fraction of a second in units of 100 nanoseconds: 5'000'000 of them
    // make the ".5" in the text, written without trailing zeros.
    const DateTime date = *DateTime::FromParts({2026, 3, 5, 7, 8, 9, 5'000'000, DateTime::Kind::Local, 120});
    const std::string text = DailyLoginDataJSON{date, 3, "Day 3"}.ToJson();
    EXPECT_EQ(
        text,
        R"({"lastLoginDate":"2026-03-05T07:08:09.5+02:00","currentLoginDay":3,"currentRewardID":"Day 3"})");
    // The second argument is the date to use when the text has no good one. Here the saved date is
    // read, so Start() must not appear in the record.
    const auto read = DailyLoginDataJSON::FromJson(text, Start());
    EXPECT_FALSE(read.damage.has_value());
    EXPECT_EQ(read.record.lastLoginDate, date);
    EXPECT_EQ(read.record.currentLoginDay, 3);
    EXPECT_EQ(read.record.currentRewardID, "Day 3");
    // The default date has no offset in its text, whereas the local one above ends in +02:00.
    EXPECT_EQ(DailyLoginDataJSON{}.ToJson(),
              R"({"lastLoginDate":"0001-01-01T00:00:00","currentLoginDay":0,"currentRewardID":""})");
}

struct SavedText {
    const char* text;
    // Empty when the text is expected to read without damage; problem is then not looked at.
    std::optional<RecordDamage::Extent> damage;
    // Chooses the expected date: the one in the text, or the fallback handed to FromJson.
    bool dateKept;
    int day;
    const char* pending;
    const char* problem;
};

class DailyLoginDataJSONRead : public ::testing::TestWithParam<SavedText> {};

TEST_P(DailyLoginDataJSONRead, KeepsWhatIsGoodAndNamesWhatIsNot) {
    const SavedText& expected = GetParam();
    const auto read = DailyLoginDataJSON::FromJson(expected.text, Start());
    // An assertion, because the lines below dereference both values when there is damage.
    ASSERT_EQ(read.damage.has_value(), expected.damage.has_value()) << expected.text;
    if (read.damage) {
        EXPECT_EQ(read.damage->extent, *expected.damage);
        EXPECT_NE(read.damage->problem.find(expected.problem), std::string::npos) << read.damage->problem;
    }
    const DateTime saved = *DateTime::TryParse("2026-03-05T07:08:09+01:00");
    // The comparison needs the same fallback that was passed to FromJson above; the two have to
    // change together.
    EXPECT_EQ(read.record.lastLoginDate, expected.dateKept ? saved : Start());
    EXPECT_EQ(read.record.currentLoginDay, expected.day);
    EXPECT_EQ(read.record.currentRewardID, expected.pending);
}

// A missing or null currentRewardID is not damage. Members are judged separately: a bad date
// leaves day 4 and its reward in place, and a day of -3 falls back to 0 while the reward stays. In
// the last text both the day, given as a string, and the reward, given as a number, are refused,
// yet the date is kept.
INSTANTIATE_TEST_SUITE_P(
    Texts, DailyLoginDataJSONRead,
    ::testing::Values(
        SavedText{R"({"lastLoginDate":"2026-03-05T07:08:09+01:00","currentLoginDay":2})", std::nullopt, true,
                  2, "", ""},
        SavedText{
            R"({"lastLoginDate":"2026-03-05T07:08:09+01:00","currentLoginDay":2,"currentRewardID":null})",
            std::nullopt, true, 2, "", ""},
        SavedText{"not json", RecordDamage::Extent::Unreadable, false, 0, "", "not valid JSON"},
        SavedText{"[1,2]", RecordDamage::Extent::Unreadable, false, 0, "", "not an object"},
        SavedText{R"({"lastLoginDate":"yesterday","currentLoginDay":4,"currentRewardID":"Day 4"})",
                  RecordDamage::Extent::Partly, false, 4, "Day 4", "lastLoginDate"},
        SavedText{
            R"({"lastLoginDate":"2026-03-05T07:08:09+01:00","currentLoginDay":-3,"currentRewardID":"Day 1"})",
            RecordDamage::Extent::Partly, true, 0, "Day 1", "currentLoginDay -3"},
        SavedText{
            R"({"lastLoginDate":"2026-03-05T07:08:09+01:00","currentLoginDay":"2","currentRewardID":7})",
            RecordDamage::Extent::Partly, true, 0, "", "currentRewardID 7"}));

}  // namespace
}  // namespace orc::game
