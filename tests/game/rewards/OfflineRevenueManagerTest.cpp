// What the kingdom earns while the game is closed: the amounts, the item attempts after long
// absences, and how the time away is measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/DateTime.h"
#include "game/items/ItemSchema.h"
#include "game/rewards/OfflineRevenueManager.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "tests/game/items/ItemsTestSupport.h"

namespace orc::game {
namespace {

using namespace items_test;
using Resource = Enums::ResourceType;

DateTime At(int day, int hour, int minute, int second = 0, int offsetMinutes = 60) {
    DateTime::Parts parts;
    parts.year = 2026;
    parts.month = 3;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = second;
    parts.kind = DateTime::Kind::Local;
    parts.offsetMinutes = offsetMinutes;
    return *DateTime::FromParts(parts);
}

class OfflineRevenueManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DateTime::SetClock([this] { return now; });
        common.push_back(AddItem(catalogue, MakeEquippable("Leather Cap", Slot::Head, 12.0f)));
        common.push_back(AddItem(catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f)));
        rare = AddItem(catalogue, MakeEquippable("Falcon Ring", Slot::Finger, 8.0f, 2.0f, Grade::Rare));
        AddItem(catalogue, MakeEquippable("Windpiercer", Slot::Weapon, 0.0f, 20.0f, Grade::Legendary));
    }
    void TearDown() override {
        DateTime::SetClock({});
        RandomSource::Global().Unseed();
    }

    // Two unit buildings of average Strength 25; Archers at level 1 (threshold 25) and Knights at
    // level 2 (threshold 50) have buildings; the default capacity and gold factor.
    std::optional<OfflineRevenueData> AwayFor(int minutes, int buildings = 2, float power = 25.0f) {
        return OfflineRevenueManager::CalculatePlayerOfflineRevenue(
            now.AddMinutes(-minutes), {{Unit::Archer, 25}, {Unit::Knight, 50}}, power, buildings, 120,
            catalogue.items, 0.03f);
    }

    GameCatalogue catalogue;
    std::vector<const ItemSchema*> common;
    const ItemSchema* rare = nullptr;
    DateTime now = At(14, 18, 30);
    ScopedLogCapture log;
};

TEST_F(OfflineRevenueManagerTest, AmountsAreSinglePrecisionProductsRoundedHalfToEven) {
    struct Case {
        int buildings;
        float power;
        int minutes;
        int expected;
    };
    // Each product is an exact half in single precision (in double precision it falls just below);
    // halves go to the even neighbour.
    for (const Case& c : {Case{1, 25.0f, 30, 22}, Case{2, 25.0f, 25, 38}, Case{3, 15.0f, 30, 40},
                          Case{1, 10.0f, 95, 28}, Case{0, 25.0f, 120, 0}, Case{2, 25.0f, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.buildings) + " x " + std::to_string(c.power) + " x " +
                     std::to_string(c.minutes));
        for (const Resource kind : OfflineRevenueManager::_resourcesInOfflineRevenue) {
            EXPECT_EQ(
                OfflineRevenueManager::CalculateResourceAmount(kind, c.power, c.buildings, 0.03f, c.minutes),
                c.expected);
        }
    }
    // threshold x 0.01 x minutes: 50 x 0.01 x 25 = 12.5 -> 12, 50 x 0.01 x 95 = 47.5 -> 48.
    EXPECT_EQ(OfflineRevenueManager::CalculateExperienceAmount(50, 25), 12);
    EXPECT_EQ(OfflineRevenueManager::CalculateExperienceAmount(50, 95), 48);
    EXPECT_EQ(OfflineRevenueManager::CalculateExperienceAmount(25, 25), 6);
}

TEST_F(OfflineRevenueManagerTest, AwayMinutesDecideTheAmountsAndTheItemAttempts) {
    struct Case {
        int minutes;
        int resources;  // each of gold, wood and stone
        int archerXp;
        int knightXp;
        int mostCommonItems;  // capped / 30 attempts, the first certain
        int rareItems;
    };
    // 300 minutes are capped at 120: four common attempts, and one rare item for the 300.
    for (const Case& c :
         {Case{25, 38, 6, 12, 0, 0}, Case{95, 142, 24, 48, 3, 0}, Case{300, 180, 30, 60, 4, 1}}) {
        SCOPED_TRACE(std::to_string(c.minutes) + " minutes away");
        std::set<int> commonCounts;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            RandomSource::Global().Seed(seed);
            const auto revenue = AwayFor(c.minutes);
            ASSERT_TRUE(revenue.has_value());
            const std::map<Resource, int> equal{
                {Resource::Gold, c.resources}, {Resource::Wood, c.resources}, {Resource::Stone, c.resources}};
            EXPECT_EQ(revenue->resourcesEarned, equal);
            const std::map<Unit, int> xp{{Unit::Archer, c.archerXp}, {Unit::Knight, c.knightXp}};
            EXPECT_EQ(revenue->unitsXPGained, xp);

            const auto& items = revenue->itemsReceived;
            const auto commons = std::count_if(items.begin(), items.end(), [](const ItemInstance& item) {
                return item.itemSchema->grade == Grade::Common;
            });
            commonCounts.insert(static_cast<int>(commons));
            ASSERT_EQ(items.size(), static_cast<std::size_t>(commons + c.rareItems));
            // The common items come first, the rare one last.
            for (std::size_t i = 0; i < items.size(); ++i) {
                const bool shouldBeRare = i >= static_cast<std::size_t>(commons);
                EXPECT_EQ(items[i].itemSchema == rare, shouldBeRare);
                EXPECT_GE(items[i].lvl, 3);
                EXPECT_LE(items[i].lvl, 5);
            }
        }
        if (c.mostCommonItems == 0) {
            EXPECT_EQ(commonCounts, std::set<int>{0});
        } else {
            // Never none (the first attempt is certain), never more than the attempts, and every
            // count in between comes up.
            EXPECT_EQ(*commonCounts.begin(), 1);
            EXPECT_EQ(*commonCounts.rbegin(), c.mostCommonItems);
            EXPECT_EQ(static_cast<int>(commonCounts.size()), c.mostCommonItems);
        }
    }
}

TEST_F(OfflineRevenueManagerTest, WithoutBuildingsOnlyLongAbsencesGiveItems) {
    const auto shortAway = OfflineRevenueManager::CalculatePlayerOfflineRevenue(
        now.AddMinutes(-25), {}, 0.0f, 0, 120, catalogue.items, 0.03f);
    EXPECT_FALSE(shortAway.has_value());

    RandomSource::Global().Seed(5);
    const auto longAway = OfflineRevenueManager::CalculatePlayerOfflineRevenue(
        now.AddMinutes(-300), {}, 0.0f, 0, 120, catalogue.items, 0.03f);
    ASSERT_TRUE(longAway.has_value());
    EXPECT_TRUE(longAway->resourcesEarned.empty());
    EXPECT_TRUE(longAway->unitsXPGained.empty());
    EXPECT_FALSE(longAway->itemsReceived.empty());
}

TEST_F(OfflineRevenueManagerTest, AGradeTheCatalogueLacksIsLeftOutWithAWarning) {
    GameCatalogue onlyCommon;
    AddItem(onlyCommon, MakeEquippable("Leather Cap", Slot::Head, 12.0f));
    const auto revenue = OfflineRevenueManager::CalculatePlayerOfflineRevenue(
        now.AddMinutes(-300), {}, 0.0f, 0, 120, onlyCommon.items, 0.03f);
    ASSERT_TRUE(revenue.has_value());
    for (const ItemInstance& item : revenue->itemsReceived)
        EXPECT_EQ(item.itemSchema->grade, Grade::Common);
    EXPECT_EQ(log->Count(LogLevel::Warning, "no Rare item to give"), 1);
}

TEST_F(OfflineRevenueManagerTest, TimeAwayIsMeasuredBetweenInstantsAndNeverBelowZero) {
    // Left at 10:00 summer time (+02:00), back at 10:30 winter time (+01:00): one and a half hours,
    // whatever the wall clock says.
    EXPECT_EQ(OfflineRevenueManager::MinutesAway(At(14, 10, 0, 0, 120), At(14, 10, 30, 0, 60)), 90);
    // Back at 09:30 after a move one zone west: half an hour.
    EXPECT_EQ(OfflineRevenueManager::MinutesAway(At(14, 10, 0, 0, 60), At(14, 9, 30, 0, 0)), 30);
    // The fraction of a minute is dropped.
    EXPECT_EQ(OfflineRevenueManager::MinutesAway(At(14, 10, 0), At(14, 10, 29, 59)), 29);
    // A quit date after now (the clock was set back) counts as now.
    EXPECT_EQ(OfflineRevenueManager::MinutesAway(At(14, 12, 0), At(14, 10, 0)), 0);
    EXPECT_EQ(OfflineRevenueManager::TimeAway(At(14, 12, 0), At(14, 10, 0)).Ticks, 0);
}

TEST_F(OfflineRevenueManagerTest, AClockSetBackEarnsNothingAndTakesNothing) {
    // The last quit was two hours "later" than now: no negative income, no items, no window.
    EXPECT_FALSE(AwayFor(-120).has_value());
    EXPECT_FALSE(AwayFor(-100000).has_value());
    // A capacity below zero (a damaged store) earns nothing either.
    EXPECT_FALSE(OfflineRevenueManager::CalculatePlayerOfflineRevenue(
                     now.AddMinutes(-20), {{Unit::Archer, 25}}, 25.0f, 2, -50, catalogue.items, 0.03f)
                     .has_value());
}

TEST(OfflineRevenueTimerTest, ShowsDaysHoursMinutesAndSecondsOfTheTimeAway) {
    auto span = [](std::int64_t seconds) { return TimeSpan{seconds * TimeSpan::TicksPerSecond}; };
    EXPECT_EQ(OfflineRevenueWindow::TimerText(span(((1 * 24 + 2) * 60 + 3) * 60 + 4)), "1d 2h 3m 4s");
    EXPECT_EQ(OfflineRevenueWindow::TimerText(span(0)), "0d 0h 0m 0s");
    EXPECT_EQ(OfflineRevenueWindow::TimerText(span(95 * 60)), "0d 1h 35m 0s");
    EXPECT_EQ(OfflineRevenueWindow::TimerText(span(40 * 86400 + 86399)), "40d 23h 59m 59s");
    // Part of a second is not shown; a time below zero shows as none.
    EXPECT_EQ(OfflineRevenueWindow::TimerText(TimeSpan{59 * TimeSpan::TicksPerSecond + 9'999'999}),
              "0d 0h 0m 59s");
    EXPECT_EQ(OfflineRevenueWindow::TimerText(span(-30)), "0d 0h 0m 0s");
}

}  // namespace
}  // namespace orc::game
