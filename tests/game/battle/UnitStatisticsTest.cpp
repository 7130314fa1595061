/*
 * Checks how a unit's statistics block turns a base record and lists of modifiers into current
 * values, and how its remaining health moves apart from its maximum. The first tests build blocks
 * by hand; the later ones let the catalogue and UnitStatisticsManager supply records and factors.
 * Two health figures run through the checks: GetCurrentStat gives the maximum that follows from
 * record and modifiers, while TemporaryHealthValue is what is left of it, lowered by damage,
 * raised by healing and refilled by ReloadStatistics.
 */
#include "game/battle/UnitStatistics.h"

#include <gtest/gtest.h>

#include "game/battle/LevelDifficultyData.h"
#include "game/battle/UnitStatisticsManager.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::ScopedCatalogue;
using Modifier = Enums::StatModifierTypes;
using Stat = Enums::UnitStatTypes;

// A block on its own record with the given base Health.
PlayerUnitStatistics BlockWithHealth(float health) {
    PlayerUnitStatistics stats;
    stats.SetBaseStat(Stat::Health, health);
    // Refills the remaining health from the Health just set, so it comes last: the damage tests
    // count down from this full value.
    stats.ReloadStatistics();
    return stats;
}

// Pins the formula: (base x base factors + base additions) x factors + additions, then x the
// advertisement factor. The order in which groups are added plays no part: Addition 5 goes in
// before Multiplication 2, yet the result is 100 x 2 + 5 = 205, not 210.
TEST(UnitStatisticsTest, ModifiersCombineGroupByGroupInListOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<Modifier, float>> modifiers;
        // Value after the two base groups alone. It stays at 100 when a factor of 2 and an
        // addition of 5 are put in the later groups.
        float baseWithMods;
        float current;
    };
    const Case cases[] = {
        {"base record only", {}, 100.0f, 100.0f},
        {"base addition before the factor: 138, not 135",
         {{Modifier::BaseAddition, 15.0f}, {Modifier::Multiplication, 1.2f}},
         115.0f,
         138.0f},
        {"base factors before base additions",
         {{Modifier::BaseAddition, 10.0f}, {Modifier::BaseMultiplication, 2.0f}},
         210.0f,
         210.0f},
        {"additions after the factors",
         {{Modifier::Addition, 5.0f}, {Modifier::Multiplication, 2.0f}},
         100.0f,
         205.0f},
        {"advertisement factor last",
         {{Modifier::AdModification, 1.5f}, {Modifier::Addition, 10.0f}},
         100.0f,
         165.0f},
        {"entries of one list all apply",
         {{Modifier::Multiplication, 2.0f},
          {Modifier::Multiplication, 3.0f},
          {Modifier::BaseAddition, 1.0f},
          {Modifier::BaseAddition, 2.0f}},
         103.0f,
         618.0f},
    };
    for (const Case& c : cases) {
        // A fresh block for each case, because entries pile up: BaseAddition 1 and 2 give 103, and
        // factors 2 and 3 then give 618.
        PlayerUnitStatistics stats = BlockWithHealth(100.0f);
        for (const auto& [modifier, amount] : c.modifiers)
            stats.AddModifier(Stat::Health, modifier, amount);
        EXPECT_FLOAT_EQ(stats.GetBaseStatsWithMods(Stat::Health), c.baseWithMods) << c.what;
        EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), c.current) << c.what;
        // Other statistics are untouched by Health's lists.
        EXPECT_EQ(stats.GetCurrentStat(Stat::Strength), 0.0f) << c.what;
    }
}

// The bonus is passed as a share and kept as 1 + share. A second call replaces the first entry:
// 100 x 1.5 = 150, where two stacked factors would give 225.
TEST(UnitStatisticsTest, AdvertisementBonusIsOneFactorOnHealthAndStrengthOnly) {
    PlayerUnitStatistics stats = BlockWithHealth(100.0f);
    stats.SetBaseStat(Stat::Strength, 10.0f);
    // Gets a base value so that an unwanted factor would show, as 6 instead of 4.
    stats.SetBaseStat(Stat::AttackRange, 4.0f);
    stats.SetAdModifications(0.5f);
    stats.SetAdModifications(0.5f);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), 150.0f);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Strength), 15.0f);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::AttackRange), 4.0f);
    EXPECT_EQ(stats.GetModifiers(Stat::Health, Modifier::AdModification), (std::vector<float>{1.5f}));
    // A zero bonus takes the entry out instead of keeping a factor of 1, so the list compares
    // empty again.
    stats.SetAdModifications(0.0f);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), 100.0f);
    EXPECT_TRUE(stats.GetModifiers(Stat::Strength, Modifier::AdModification).empty());
    stats.AddModifier(Stat::Health, Modifier::Addition, 3.0f);
    // Drops the addition of 3 just made, so 103 falls back to 100; the base value survives.
    stats.CleanModifiers(Stat::Health);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), 100.0f);
    // The live list: a change made through it counts at once.
    std::vector<float>& factors = stats.GetModifiers(Stat::Health, Modifier::Multiplication);
    // An empty factor list counts as 1, so fetching it must not turn the product into 0.
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), 100.0f);
    factors.push_back(3.0f);
    EXPECT_FLOAT_EQ(stats.GetCurrentStat(Stat::Health), 300.0f);
}

// Healing is added first and then cut to the maximum. The percentage is of the maximum, not of
// what remains: 5% of 200 is 10, so 195 would become 205 and is cut to 200.
TEST(UnitStatisticsTest, HealthGoesDownWithoutBoundAndHealingNeverPassesTheMaximum) {
    struct Case {
        const char* what;
        float before;  // remaining health out of 200
        bool byPercent;
        float amount;
        float after;
    };
    const Case cases[] = {
        {"regeneration at full health changes nothing", 200.0f, true, 0.05f, 200.0f},
        {"regeneration from below zero: -10 + 10", -10.0f, true, 0.05f, 0.0f},
        {"regeneration capped at the maximum", 195.0f, true, 0.05f, 200.0f},
        {"healing by an amount", 90.0f, false, 30.0f, 120.0f},
        {"healing capped at the maximum", 190.0f, false, 30.0f, 200.0f},
    };
    for (const Case& c : cases) {
        PlayerUnitStatistics stats = BlockWithHealth(200.0f);
        // Reaches the starting value from full health: for -10 the damage is 210, and for 200 it
        // is 0, which leaves the unit uninjured.
        stats.TakeDamage(200.0f - c.before);
        EXPECT_FLOAT_EQ(stats.TemporaryHealthValue(), c.before) << c.what;
        EXPECT_EQ(stats.IsInjured(), c.before < 200.0f) << c.what;
        if (c.byPercent) {
            stats.RegenerateHealth(c.amount);
        } else {
            stats.RegenerateHealthByAmount(c.amount);
        }
        EXPECT_FLOAT_EQ(stats.TemporaryHealthValue(), c.after) << c.what;
    }
    PlayerUnitStatistics overkill = BlockWithHealth(10.0f);
    overkill.TakeDamage(50.0f);
    // The debt below zero is kept, 10 - 50 = -40, until a reload refills the block.
    EXPECT_FLOAT_EQ(overkill.TemporaryHealthValue(), -40.0f);
    overkill.ReloadStatistics();
    EXPECT_FLOAT_EQ(overkill.TemporaryHealthValue(), 10.0f);
}

TEST(UnitStatisticsTest, BlocksShareTheAuthoredRecordAndAChangedBaseStaysWithItsBlock) {
    ScopedCatalogue catalogue;
    PlayerUnitStatistics first(Enums::UnitNames::Knight);
    PlayerUnitStatistics second(Enums::UnitNames::Knight);
    // Compares addresses, not values: both blocks must refer to the catalogue's own record, not to
    // equal copies of it.
    EXPECT_EQ(&first.BaseStats(), &second.BaseStats());
    EXPECT_EQ(&first.BaseStats(), GameResourcesDatabase::GetUnitBaseStats(Enums::UnitNames::Knight));
    EXPECT_FLOAT_EQ(first.TemporaryHealthValue(), 100.0f);

    // The catalogue is read-only: the change makes the block's own copy.
    first.SetBaseStat(Stat::Health, 300.0f);
    EXPECT_FLOAT_EQ(first.GetCurrentStat(Stat::Health), 300.0f);
    EXPECT_FLOAT_EQ(second.GetCurrentStat(Stat::Health), 100.0f);
    EXPECT_FLOAT_EQ(
        GameResourcesDatabase::GetUnitBaseStats(Enums::UnitNames::Knight)->BaseStats.at(Stat::Health),
        100.0f);

    // A type without a record still gets a block, of zeros, and the fault is reported.
    ScopedLogCapture log;
    // With an empty catalogue the lookup for the mob finds no record. The log capture has to exist
    // before the block is built, or its report would be missed.
    ScopedCatalogue empty(std::make_unique<GameCatalogue>());
    const EnemyUnitStatistics missing(Enums::EnemyUnitNames::OrcSpearman);
    EXPECT_EQ(missing.GetCurrentStat(Stat::Health), 0.0f);
    EXPECT_TRUE(log->Contains("OrcSpearman"));
}

TEST(UnitStatisticsManagerTest, PlayerUnitBlockLayersBuildingFactorsOverTheBase) {
    ScopedCatalogue catalogue;
    // The five numbers are read back below as Health, Strength, AttackSpeed, AttackRange and aggro
    // range. The battle factors scale the first two: 80 x 1.5 = 120 and 9 x 1.2 = 10.8.
    battle_test::SetBaseStats(catalogue.Catalogue().playerUnitsBaseStats[Enums::UnitNames::Archer],
                              {80.0f, 9.0f, 1.2f, 9.0f, 14.0f});
    const PlayerUnitStatistics plain =
        UnitStatisticsManager::GetPlayerUnitStatistics(Enums::UnitNames::Archer);
    EXPECT_FLOAT_EQ(plain.GetCurrentStat(Stat::Health), 80.0f);
    EXPECT_EQ(plain.UnitName(), Enums::UnitNames::Archer);

    // Strength upgrade factor 1.2, Health factor 1.5 (no hub: no points, items or bonus).
    const PlayerUnitStatistics battle =
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames::Archer, 1.2f, 1.5f);
    EXPECT_FLOAT_EQ(battle.GetCurrentStat(Stat::Health), 120.0f);
    EXPECT_FLOAT_EQ(battle.GetCurrentStat(Stat::Strength), 10.8f);
    // The remaining health starts at the raised maximum, 120, not at the authored 80.
    EXPECT_FLOAT_EQ(battle.TemporaryHealthValue(), 120.0f);
    EXPECT_FLOAT_EQ(battle.GetCurrentStat(Stat::AttackSpeed), 1.2f);
    EXPECT_FLOAT_EQ(battle.GetCurrentStat(Stat::AttackRange), 9.0f);
    EXPECT_FLOAT_EQ(battle.GetAggroRange(), 14.0f);

    const PlayerUnitStatistics preview =
        UnitStatisticsManager::GetCurrentUnitStatsForCardLevel(Enums::UnitNames::Archer, 2);
    // Card level 2 makes Health and Strength 1.4 times the record, 80 to 112 and 9 to 12.6, and
    // the growth already shows in the value with base modifiers.
    EXPECT_FLOAT_EQ(preview.GetBaseStatsWithMods(Stat::Health), 112.0f);
    EXPECT_FLOAT_EQ(preview.GetBaseStatsWithMods(Stat::Strength), 12.6f);
    EXPECT_FLOAT_EQ(preview.GetBaseStatsWithMods(Stat::AttackRange), 9.0f);
}

TEST(UnitStatisticsManagerTest, MobBlockTakesDifficultyCampStrengthAndWave) {
    ScopedCatalogue catalogue;
    battle_test::SetBaseStats(catalogue.Catalogue().enemyUnitsBaseStats[Enums::EnemyUnitNames::OrcSpearman],
                              {110.0f, 8.0f, 1.1f, 2.2f, 10.0f});
    LevelDifficultyData difficulty;
    difficulty.mobsPowerMuiltpliers[Enums::LevelDifficulty::Epic] = 1.5f;
    // Waves after the first add a factor of 1.05 each, so the third carries two, 1.1025.
    const float wave = 1.05f * 1.05f;  // third wave

    const EnemyUnitStatistics epic = UnitStatisticsManager::GetMobCurrentStats(
        Enums::EnemyUnitNames::OrcSpearman, 2.0f, wave, &difficulty, Enums::LevelDifficulty::Epic);
    // Difficulty, camp strength and wave multiply: 110 x 1.5 x 2 x 1.1025 = 363.825. Strength
    // takes the same three and a further 0.9, about 23.81.
    EXPECT_FLOAT_EQ(epic.GetCurrentStat(Stat::Health), 110.0f * 1.5f * 2.0f * wave);
    EXPECT_FLOAT_EQ(epic.GetCurrentStat(Stat::Strength), 8.0f * 1.5f * 2.0f * 0.9f * wave);
    // The reach grows with the difficulty; the attack interval and the chase distance stay authored.
    EXPECT_FLOAT_EQ(epic.GetCurrentStat(Stat::AttackSpeed), 1.1f);
    // Takes the difficulty factor alone, 3.3; camp strength and wave leave the reach as it is.
    EXPECT_FLOAT_EQ(epic.GetCurrentStat(Stat::AttackRange), 2.2f * 1.5f);
    EXPECT_FLOAT_EQ(epic.GetAggroRange(), 10.0f);
    EXPECT_FLOAT_EQ(epic.TemporaryHealthValue(), epic.GetCurrentStat(Stat::Health));

    // A difficulty without a factor, or no record at all, leaves factor 1.
    const LevelDifficultyData* const records[] = {&difficulty, nullptr};
    // Camp strength and wave are 1 here, so a wrong default for the difficulty shows directly, for
    // instance as Health 0 if a missing factor were read as 0.
    for (const LevelDifficultyData* record : records) {
        const EnemyUnitStatistics normal = UnitStatisticsManager::GetMobCurrentStats(
            Enums::EnemyUnitNames::OrcSpearman, 1.0f, 1.0f, record, Enums::LevelDifficulty::Normal);
        EXPECT_FLOAT_EQ(normal.GetCurrentStat(Stat::Health), 110.0f);
        EXPECT_FLOAT_EQ(normal.GetCurrentStat(Stat::AttackSpeed), 1.1f);
    }
}

}  // namespace
}  // namespace orc::game
