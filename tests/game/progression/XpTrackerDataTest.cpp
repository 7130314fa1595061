/*
 * Checks how the experience tracker is written as JSON and read back, both directly through
 * XPUnitDataTracker and through UnitXPManager with a preference store. Reading starts from fresh
 * values and takes over what the text holds in good form. Anything wrong is described in a damage
 * report, which tells a partly usable text from an unreadable one. The manager tests follow the
 * same text through SaveState and LoadState.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/UnitXPManager.h"
#include "game/progression/XPUnitDataTracker.h"

namespace orc::game {
namespace {

using Unit = Enums::UnitNames;
using Stat = Enums::UnitStatTypes;

// Compared as text, so the order of the members and the absence of spaces count as much as the
// values.
constexpr const char* kFreshUnit =
    R"({"xpAmount":0,"level":1,"pointsToSpend":0,"xpBonuses":{"Health":0,"Strength":0,"AttackSpeed":0,"AttackRange":0,"AggroRange":0}})";

std::string FreshTrackerText() {
    std::string text = R"({"tracker":{)";
    bool first = true;
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        // The comma goes before every entry except the first. Wrapping it in std::string makes the
        // chain a string concatenation; two character pointers can't be added.
        text += std::string(first ? "" : ",") + "\"" + Enums::GetEnumName(unit) + "\":" + kFreshUnit;
        first = false;
    }
    return text + "}}";
}

TEST(XpTrackerDataTest, AFreshTrackerWritesEveryUnitTypeInOrder) {
    EXPECT_EQ(XPUnitDataTracker{}.ToJson(), FreshTrackerText());
}

TEST(XpTrackerDataTest, ASavedTrackerReadsBackUnchanged) {
    ScopedPreferenceStore prefs;
    UnitXPManager saved;
    // 25 reaches level 2 with nothing over, then 61 - 50 = 11 reaches level 3. Two of the 6 points
    // are spent, leaving 4.
    saved.AddXp(Unit::Mage, 25);
    saved.AddXp(Unit::Mage, 61);
    saved.SpendPoint(Unit::Mage, Stat::Strength);
    saved.SpendPoint(Unit::Mage, Stat::Health);
    saved.AddXp(Unit::Swordsman);
    saved.SaveState();
    // The record holds the number of points spent on a statistic, not the bonus: Health is saved
    // as 1 and GetBonuses turns it into 15 after loading.
    EXPECT_NE(
        prefs->GetString(SaveKey::XP_TRACKER_DATA)
            .find(
                R"("Mage":{"xpAmount":11,"level":3,"pointsToSpend":4,"xpBonuses":{"Health":1,"Strength":1,)"),
        std::string::npos);

    UnitXPManager loaded;
    loaded.LoadState();
    EXPECT_EQ(loaded.Tracker(), saved.Tracker());
    EXPECT_EQ(loaded.GetCurrentLevel(Unit::Mage), 3);
    EXPECT_EQ(loaded.GetCurrentXP(Unit::Mage), 11);
    EXPECT_EQ(loaded.GetPointsToSpend(Unit::Mage), 4);
    EXPECT_EQ(loaded.GetBonuses(Unit::Mage, Stat::Health), 15);
    EXPECT_EQ(loaded.GetCurrentXP(Unit::Swordsman), 3);
}

TEST(XpTrackerDataTest, WithoutASaveTheTrackerStaysFresh) {
    ScopedPreferenceStore prefs;
    UnitXPManager manager;
    manager.LoadState();
    EXPECT_EQ(manager.Tracker(), XPUnitDataTracker{});
    prefs->SetString(SaveKey::XP_TRACKER_DATA, "");
    manager.LoadState();
    EXPECT_EQ(manager.Tracker(), XPUnitDataTracker{});
}

TEST(XpTrackerDataTest, UnitTypesAndStatisticsMissingFromTheTextStartFresh) {
    // Priest lacks pointsToSpend and four of the statistics, Archer is null and the other types
    // are absent. None of this counts as damage.
    const auto read = XPUnitDataTracker::FromJson(
        R"({"tracker":{"Priest":{"xpAmount":7,"level":4,"xpBonuses":{"Strength":2}},"Archer":null}})");
    EXPECT_FALSE(read.damage);
    ASSERT_EQ(read.record.tracker.size(), 7u);
    // The tracker lists all seven unit types in enumeration order, whatever order or selection the
    // text has.
    for (std::size_t i = 0; i < read.record.tracker.size(); ++i)
        EXPECT_EQ(read.record.tracker[i].first, Enums::GetEnumValues<Unit>()[i]);
    // Find returns a pointer into read.record, so it is good only as long as read is.
    const UnitXPData* priest = read.record.Find(Unit::Priest);
    EXPECT_EQ(priest->xpAmount, 7);
    EXPECT_EQ(priest->level, 4);
    EXPECT_EQ(priest->pointsToSpend, 0);
    EXPECT_EQ(priest->PointsSpentOn(Stat::Strength), 2);
    EXPECT_EQ(priest->PointsSpentOn(Stat::Health), 0);
    EXPECT_EQ(priest->xpBonuses.size(), 5u);
    EXPECT_EQ(*read.record.Find(Unit::Knight), UnitXPData{});
    EXPECT_EQ(*read.record.Find(Unit::Archer), UnitXPData{});
}

TEST(XpTrackerDataTest, BadPartsKeepTheirFreshValuesAndAreNamed) {
    // The two literals join into one text. A level below 1, negative points and values of the
    // wrong kind are refused one by one, so Knight keeps the 3 points on Health that stand beside
    // the unknown "Luck".
    const auto read = XPUnitDataTracker::FromJson(
        R"({"tracker":{"Knight":{"xpAmount":"lots","level":0,"pointsToSpend":-2,"xpBonuses":{"Health":3,"Luck":1,"Strength":-1}},)"
        R"("Dragon":{"level":9},"Mage":[1],"Archer":{"xpAmount":12,"level":5,"pointsToSpend":6}}})");
    ASSERT_TRUE(read.damage);
    EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Partly);
    // A single problem string has to name all seven bad parts, not just the first one met.
    for (const char* part : {"Knight xpAmount", "Knight level", "Knight pointsToSpend", "\"Luck\"",
                             "Strength points", "\"Dragon\"", "Mage is array"})
        EXPECT_NE(read.damage->problem.find(part), std::string::npos)
            << part << " in " << read.damage->problem;
    const UnitXPData* knight = read.record.Find(Unit::Knight);
    EXPECT_EQ(knight->xpAmount, 0);
    EXPECT_EQ(knight->level, 1);
    EXPECT_EQ(knight->pointsToSpend, 0);
    EXPECT_EQ(knight->PointsSpentOn(Stat::Health), 3);
    EXPECT_EQ(knight->PointsSpentOn(Stat::Strength), 0);
    EXPECT_EQ(read.record.Find(Unit::Archer)->level, 5);
    EXPECT_EQ(read.record.Find(Unit::Archer)->pointsToSpend, 6);
}

TEST(XpTrackerDataTest, AnUnreadableSaveIsKeptAsideAndTheTrackerStartsFresh) {
    ScopedPreferenceStore prefs;
    ScopedLogCapture log;
    // Broken JSON, a root that is not an object and a tracker that is not an object each make the
    // whole text unreadable, unlike a bad entry inside the tracker.
    for (const char* text : {"{\"tracker\":", "[]", R"({"tracker":[1]})"}) {
        const auto read = XPUnitDataTracker::FromJson(text);
        ASSERT_TRUE(read.damage) << text;
        EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Unreadable) << text;
        EXPECT_EQ(read.record, XPUnitDataTracker{}) << text;
    }
    prefs->SetString(SaveKey::XP_TRACKER_DATA, "{\"tracker\":");
    UnitXPManager manager;
    // LoadState copies the unreadable text to a key of its own, so a later save under the usual
    // key doesn't wipe out the only copy.
    manager.LoadState();
    EXPECT_EQ(manager.Tracker(), XPUnitDataTracker{});
    EXPECT_EQ(prefs->GetString("XpTrackerData.unreadable"), "{\"tracker\":");
    EXPECT_GE(log->Count(LogLevel::Warning, "XpTrackerData"), 1);

    // A partly damaged save keeps what was good.
    prefs->SetString(SaveKey::XP_TRACKER_DATA, R"({"tracker":{"Mage":{"level":3,"pointsToSpend":"x"}}})");
    // The same manager loads again: level 3 is taken over, while "x" is no number and the points
    // stay at 0.
    manager.LoadState();
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Mage), 3);
    EXPECT_EQ(manager.GetPointsToSpend(Unit::Mage), 0);
}

}  // namespace
}  // namespace orc::game
