#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/battle/UnitBaseStats.h"
#include "game/core/Enums.h"

namespace orc::game {

// The stat block of one fighter: five statistics computed from its type's base record and layered
// modifiers, plus the health it has left. A statistic's value is
//   ((base x base factors + base additions) x factors + additions) x advertisement factors,
// every list applied entry by entry in its order, in single precision.
class UnitStatistics {
public:
    using Stat = Enums::UnitStatTypes;
    using Modifier = Enums::StatModifierTypes;
    static constexpr std::size_t kStatCount = 5;
    static constexpr std::size_t kModifierCount = 5;

    virtual ~UnitStatistics() = default;

    // Base value with the base factors and additions.
    float GetBaseStatsWithMods(Stat stat) const;
    // The full value, always computed afresh.
    float GetCurrentStat(Stat stat) const;
    // Takes a snapshot of the current values and restores full health.
    void ReloadStatistics();

    void AddModifier(Stat stat, Modifier modifier, float amount);
    // The live list. A block whose lists were handed out for writing computes every value afresh
    // from then on, since it cannot know when they change.
    std::vector<float>& GetModifiers(Stat stat, Modifier modifier);
    const std::vector<float>& GetModifiers(Stat stat, Modifier modifier) const;
    // Empties all five lists of the statistic.
    void CleanModifiers(Stat stat);
    // The level's difficulty factor multiplies Health, Strength and the attack range; the attack
    // interval and the chase distance keep their values.
    void SetLevelDifficultyMod(float mod);
    // A positive bonus becomes the single factor 1 + bonus on Health and Strength; 0 or less removes it.
    void SetAdModifications(float adModifier);
    // Changes the base record this block reads. A block that shares its type's authored record takes
    // a private copy first: the catalogue is read-only, so the change stays with this block.
    void SetBaseStat(Stat stat, float value);

    // Hits lower the remaining health without bound; death is the caller's decision (at or below 0).
    void TakeDamage(float attackPower);
    // Adds a fraction (0.05 = 5 %) of the current Health, up to the current Health.
    void RegenerateHealth(float amountPercent);
    // Adds `amount`, up to the current Health.
    void RegenerateHealthByAmount(float amount);
    bool IsInjured() const;
    // The chase distance: the authored value, never modified.
    float GetAggroRange() const;

    float TemporaryHealthValue() const { return _temporaryHealthValue; }
    const UnitBaseStats& BaseStats() const { return *baseStats; }
    // The snapshot of the last ReloadStatistics (not read by the game; kept for inspection).
    float CurrentStatSnapshot(Stat stat) const { return _currentStats[Index(stat)]; }

protected:
    // Shares `record` (the catalogue's, alive as long as the catalogue) with every block of the type;
    // without one the block gets a fresh zeroed record of its own.
    explicit UnitStatistics(const UnitBaseStats* record);

private:
    static constexpr std::size_t Index(Stat stat) { return static_cast<std::size_t>(stat); }
    static constexpr std::size_t Index(Modifier modifier) { return static_cast<std::size_t>(modifier); }
    void Initialize();
    float ComputeCurrentStat(Stat stat) const;
    void ModifiersChanged() { _cacheValid = false; }

    // Fighters read their statistics and their health every step; the values only change with the
    // modifiers or the base record, so they are kept until then. All of it sits at the front of the
    // block, on one cache line, ahead of the modifier lists.
    float _temporaryHealthValue = 0.0f;
    mutable std::array<float, kStatCount> _cachedStats{};
    mutable bool _cacheValid = false;
    bool _listsHandedOut = false;
    mutable bool _aggroCached = false;
    mutable float _aggroRange = 0.0f;
    const UnitBaseStats* baseStats;
    // Set when this block has a record of its own (made fresh, or copied by SetBaseStat).
    std::shared_ptr<UnitBaseStats> _ownBaseStats;
    std::array<float, kStatCount> _currentStats{};
    std::array<std::array<std::vector<float>, kModifierCount>, kStatCount> _activeModifiers;
};

// The block of a player unit of one type.
class PlayerUnitStatistics : public UnitStatistics {
public:
    // A block on the type's authored record; one without a record (a data fault, logged) gets a
    // zeroed record of its own.
    explicit PlayerUnitStatistics(Enums::UnitNames unitName);
    // A block with a fresh zeroed record of its own.
    PlayerUnitStatistics();

    Enums::UnitNames UnitName() const { return _unitName; }

private:
    Enums::UnitNames _unitName = Enums::UnitNames::Archer;
};

// The block of a mob of one type.
class EnemyUnitStatistics : public UnitStatistics {
public:
    explicit EnemyUnitStatistics(Enums::EnemyUnitNames enemyUnitName);

    Enums::EnemyUnitNames EnemyUnitName() const { return _enemyUnitName; }

private:
    Enums::EnemyUnitNames _enemyUnitName;
};

}  // namespace orc::game
