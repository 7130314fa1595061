/*
 * Checks the arithmetic of unit experience directly on a UnitXPManager, without a scene or a save.
 * Grants raise a unit's experience and may lift it a level, each level gained adds 3 points, and
 * spent points turn into bonuses. A recorder listening on the EventStream shows which events these
 * steps fire and in which order. The last test adds a BuildingManager, whose buildings decide
 * which unit types report a threshold.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Signal.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/EventStream.h"
#include "game/core/Wallet.h"
#include "game/progression/UnitXPManager.h"

namespace orc::game {
namespace {

using Unit = Enums::UnitNames;
using Stat = Enums::UnitStatTypes;
using Event = Enums::EventTypes;

// Records the experience events in the order they are fired.
class EventRecorder {
public:
    // The listeners capture this, so a recorder has to stay where it was built. connections_ is
    // declared after fired and therefore destroyed first, while the vector the listeners write to
    // still exists.
    EventRecorder() {
        for (const Event type : {Event::XPAdded, Event::UnitLevelledUp, Event::SkillPointsModified})
            connections_.emplace_back(
                EventStream::AddListener(type, [this, type] { fired.push_back(type); }));
    }
    std::vector<Event> fired;

private:
    std::vector<ScopedConnection> connections_;
};

TEST(UnitExperienceTest, EachLevelNeedsTwentyFiveTimesItsNumber) {
    UnitXPManager manager;
    int total = 0;
    // Each pass grants exactly the current threshold, so the experience returns to 0 and the level
    // rises by one. Nine passes cost 25 * (1 + 2 + ... + 9) = 1125, and with nothing spent the
    // points add up to 3 per pass.
    for (int level = 1; level < 10; ++level) {
        ASSERT_EQ(manager.GetCurrentLevel(Unit::Mage), level);
        EXPECT_EQ(manager.GetLvlUpThreshold(Unit::Mage), 25 * level);
        total += manager.GetLvlUpThreshold(Unit::Mage);
        manager.AddXp(Unit::Mage, manager.GetLvlUpThreshold(Unit::Mage));
        EXPECT_EQ(manager.GetCurrentXP(Unit::Mage), 0);
        EXPECT_EQ(manager.GetPointsToSpend(Unit::Mage), 3 * level);
    }
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Mage), 10);
    EXPECT_EQ(total, 1125);
    // Other unit types are untouched.
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Archer), 1);
}

TEST(UnitExperienceTest, AnAttackEarnsThreeForASwordsmanAndOneForTheOthers) {
    for (const Unit unit : Enums::GetEnumValues<Unit>()) {
        UnitXPManager manager;
        manager.AddXp(unit);
        EXPECT_EQ(manager.GetCurrentXP(unit), unit == Unit::Swordsman ? 3 : 1) << Enums::GetEnumName(unit);
    }
    UnitXPManager manager;
    manager.AddXp(Unit::Swordsman, 23);
    // The recorder starts after the grant of 23, so it sees just the next one. That brings 23 + 3
    // = 26, which passes 25 and leaves 1; the level event comes before XPAdded.
    EventRecorder events;
    manager.AddXp(Unit::Swordsman);
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Swordsman), 2);
    EXPECT_EQ(manager.GetCurrentXP(Unit::Swordsman), 1);
    EXPECT_EQ(manager.GetPointsToSpend(Unit::Swordsman), 3);
    EXPECT_EQ(events.fired, (std::vector<Event>{Event::UnitLevelledUp, Event::XPAdded}));
}

TEST(UnitExperienceTest, ALargeGrantTakesOneLevelPerAddition) {
    UnitXPManager manager;
    // One call lifts a unit by one level at most, and the surplus waits for the next call: 200 -
    // 25 = 175, then 176 - 50 = 126, then 127 - 75 = 52. The last call reaches 53, below the 100
    // that level 4 asks for, so it fires no level event.
    manager.AddXp(Unit::Archer, 200);
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Archer), 2);
    EXPECT_EQ(manager.GetCurrentXP(Unit::Archer), 175);
    manager.AddXp(Unit::Archer);
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Archer), 3);
    EXPECT_EQ(manager.GetCurrentXP(Unit::Archer), 126);
    manager.AddXp(Unit::Archer);
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Archer), 4);
    EXPECT_EQ(manager.GetCurrentXP(Unit::Archer), 52);
    EventRecorder events;
    manager.AddXp(Unit::Archer);
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Archer), 4);
    EXPECT_EQ(events.fired, (std::vector<Event>{Event::XPAdded}));
}

TEST(UnitExperienceTest, AGrantBeyondTheIntegerRangeStopsAtTheLimit) {
    UnitXPManager manager;
    manager.AddXp(Unit::Knight, std::numeric_limits<int>::max());
    // The first grant leaves the maximum less 25, so a plain int addition would overflow here. The
    // sum is held at the limit instead, which still pays the 50 for level 3 and keeps the
    // experience positive.
    manager.AddXp(Unit::Knight, std::numeric_limits<int>::max());
    EXPECT_EQ(manager.GetCurrentLevel(Unit::Knight), 3);
    EXPECT_GT(manager.GetCurrentXP(Unit::Knight), 0);
}

TEST(UnitExperienceTest, PointsAreSpentOneAtATimeAndOnlyWhenThereAreAny) {
    UnitXPManager manager;
    EventRecorder events;
    // Without points to spend the call changes no bonus and fires no event.
    manager.SpendPoint(Unit::Archer, Stat::Health);
    EXPECT_TRUE(events.fired.empty());
    EXPECT_EQ(manager.GetBonuses(Unit::Archer, Stat::Health), 0);

    // Two grants are needed, because a single one of 75 would stop at level 2 with 3 points.
    manager.AddXp(Unit::Archer, 25);  // level 2: 3 points
    manager.AddXp(Unit::Archer, 50);  // level 3: 6 points
    // Drops the events of the two grants, so that what follows counts the spending alone: five
    // calls, five events, and 6 - 5 = 1 point left.
    events.fired.clear();
    for (int i = 0; i < 4; ++i)
        manager.SpendPoint(Unit::Archer, Stat::Health);
    manager.SpendPoint(Unit::Archer, Stat::AggroRange);
    EXPECT_EQ(events.fired, std::vector<Event>(5, Event::SkillPointsModified));
    EXPECT_EQ(manager.GetPointsToSpend(Unit::Archer), 1);
    EXPECT_EQ(manager.GetBonuses(Unit::Archer, Stat::Health), 60);
    EXPECT_EQ(manager.GetBonuses(Unit::Archer, Stat::AggroRange), 5);
    EXPECT_EQ(manager.GetBonuses(Unit::Archer, Stat::Strength), 0);
    EXPECT_FALSE(manager.HasUnitReachedMaxLevel(Unit::Archer));
}

TEST(UnitExperienceTest, EveryPointIsWorthFifteenHealthOrFiveOfAnythingElse) {
    struct Case {
        Stat stat;
        int perPoint;
    };
    const Case cases[] = {{Stat::Health, 15},
                          {Stat::Strength, 5},
                          {Stat::AttackSpeed, 5},
                          {Stat::AttackRange, 5},
                          {Stat::AggroRange, 5}};
    for (const auto& c : cases) {
        // A new manager for each statistic gives every case its own 6 points, enough for the four
        // spent below.
        UnitXPManager manager;
        manager.AddXp(Unit::Priest, 25);
        manager.AddXp(Unit::Priest, 50);  // 6 points
        for (int i = 0; i < 4; ++i)
            manager.SpendPoint(Unit::Priest, c.stat);
        EXPECT_EQ(manager.GetBonuses(Unit::Priest, c.stat), 4 * c.perPoint) << Enums::GetEnumName(c.stat);
    }
}

TEST(UnitExperienceTest, OnlyUnitTypesWithABuildingReportTheirThreshold) {
    Wallet wallet;
    wallet.InitResourcesDictionary(std::nullopt);
    BuildingManager buildings(wallet);
    buildings.Init();
    UnitXPManager manager;
    EXPECT_TRUE(manager.GetUnitsXP(buildings).empty());
    // The Temple stands for the Priest and the Archery for the Archer. The Priest's 25 experience
    // raise its threshold to 50, while the Archer reports the 25 of level 1.
    buildings.CountRestoredBuilding(Enums::BuildingType::Temple);
    buildings.CountRestoredBuilding(Enums::BuildingType::Archery);
    manager.AddXp(Unit::Priest, 25);
    const std::map<Unit, int> expected{{Unit::Archer, 25}, {Unit::Priest, 50}};
    EXPECT_EQ(manager.GetUnitsXP(buildings), expected);
}

}  // namespace
}  // namespace orc::game
