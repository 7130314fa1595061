/*
 * Computes a fighter's statistics on demand from a base record and lists of modifiers, and tracks
 * the health it has left. Changing a modifier or a base value only drops the cached results, and
 * the next GetCurrentStat computes them again. Remaining health is separate state: a modifier
 * moves the maximum but not the health left, which changes only through damage, regeneration or
 * ReloadStatistics. A block that should start at full health therefore gets its modifiers first
 * and is reloaded last.
 */
#include "game/battle/UnitStatistics.h"

#include <string>

#include "engine/base/Log.h"
#include "game/core/GameResourcesDatabase.h"

namespace orc::game {

UnitStatistics::UnitStatistics(const UnitBaseStats* record) : baseStats(record) {
    if (baseStats == nullptr) {
        // An own record keeps baseStats non-null, so the lookups need no null check; a statistic
        // absent from it reads as 0.
        _ownBaseStats = std::make_shared<UnitBaseStats>();
        baseStats = _ownBaseStats.get();
    }
    Initialize();
}

void UnitStatistics::Initialize() {
    for (auto& lists : _activeModifiers) {
        for (auto& list : lists)
            list.clear();
    }
    // The cache must be dropped before the reload, which reads its values through GetCurrentStat.
    ModifiersChanged();
    ReloadStatistics();
}

// Stops after the two base layers, so the factors and additions of the later layers don't show
// here. A statistic missing from the record starts at 0, yet base additions still raise it.
float UnitStatistics::GetBaseStatsWithMods(Stat stat) const {
    const auto base = baseStats->BaseStats.find(stat);
    float value = base == baseStats->BaseStats.end() ? 0.0f : base->second;
    const auto& lists = _activeModifiers[Index(stat)];
    for (const float factor : lists[Index(Modifier::BaseMultiplication)])
        value *= factor;
    for (const float amount : lists[Index(Modifier::BaseAddition)])
        value += amount;
    return value;
}

float UnitStatistics::GetCurrentStat(Stat stat) const {
    // Whoever holds a list reference can change it without ModifiersChanged being called, so the
    // cache can't be relied on here.
    if (_listsHandedOut)
        return ComputeCurrentStat(stat);
    if (!_cacheValid) {
        // One miss fills the whole cache, because a single flag vouches for all the statistics.
        for (const Stat each : Enums::GetEnumValues<Stat>())
            _cachedStats[Index(each)] = ComputeCurrentStat(each);
        _cacheValid = true;
    }
    return _cachedStats[Index(stat)];
}

// With base 100, base factor 1.2, base addition 10, factor 1.5, addition 5 and advertisement
// factor 1.1, the value goes 120, 130, 195, 200 and ends at 220.
float UnitStatistics::ComputeCurrentStat(Stat stat) const {
    float value = GetBaseStatsWithMods(stat);
    const auto& lists = _activeModifiers[Index(stat)];
    for (const float factor : lists[Index(Modifier::Multiplication)])
        value *= factor;
    for (const float amount : lists[Index(Modifier::Addition)])
        value += amount;
    for (const float factor : lists[Index(Modifier::AdModification)])
        value *= factor;
    return value;
}

void UnitStatistics::ReloadStatistics() {
    for (const Stat stat : Enums::GetEnumValues<Stat>())
        _currentStats[Index(stat)] = GetCurrentStat(stat);
    _temporaryHealthValue = GetCurrentStat(Stat::Health);
}

void UnitStatistics::AddModifier(Stat stat, Modifier modifier, float amount) {
    _activeModifiers[Index(stat)][Index(modifier)].push_back(amount);
    ModifiersChanged();
}

std::vector<float>& UnitStatistics::GetModifiers(Stat stat, Modifier modifier) {
    _listsHandedOut = true;
    return _activeModifiers[Index(stat)][Index(modifier)];
}

const std::vector<float>& UnitStatistics::GetModifiers(Stat stat, Modifier modifier) const {
    return _activeModifiers[Index(stat)][Index(modifier)];
}

void UnitStatistics::CleanModifiers(Stat stat) {
    for (auto& list : _activeModifiers[Index(stat)])
        list.clear();
    ModifiersChanged();
}

// The factor is appended, so a second call multiplies again: 1.5 given twice makes 2.25.
void UnitStatistics::SetLevelDifficultyMod(float mod) {
    // Not on the attack interval: a longer interval would make a harder difficulty's mobs attack
    // more slowly, and the extra strength would be undone by it.
    for (const Stat stat : {Stat::Health, Stat::Strength, Stat::AttackRange})
        AddModifier(stat, Modifier::Multiplication, mod);
}

void UnitStatistics::SetAdModifications(float adModifier) {
    for (const Stat stat : {Stat::Health, Stat::Strength}) {
        auto& list = _activeModifiers[Index(stat)][Index(Modifier::AdModification)];
        // Clearing first makes the call repeatable: 0.5 leaves the single factor 1.5 however often
        // it is set.
        list.clear();
        if (adModifier > 0.0f)
            list.push_back(1.0f + adModifier);
    }
    ModifiersChanged();
}

void UnitStatistics::SetBaseStat(Stat stat, float value) {
    // A record shared with the catalogue or with copies of this block is copied first.
    if (!_ownBaseStats || _ownBaseStats.use_count() > 1) {
        // The copy is made from *baseStats before the old record is released, so values changed
        // earlier carry over.
        _ownBaseStats = std::make_shared<UnitBaseStats>(*baseStats);
        baseStats = _ownBaseStats.get();
    }
    _ownBaseStats->BaseStats[stat] = value;
    // The chase distance has its own cache, which ModifiersChanged doesn't touch.
    _aggroCached = false;
    ModifiersChanged();
}

void UnitStatistics::TakeDamage(float attackPower) {
    _temporaryHealthValue -= attackPower;
}

void UnitStatistics::RegenerateHealth(float amountPercent) {
    const float maximum = GetCurrentStat(Stat::Health);
    _temporaryHealthValue += maximum * amountPercent;
    // The cap also lowers health that exceeds a maximum reduced since the last reload.
    if (_temporaryHealthValue > maximum)
        _temporaryHealthValue = maximum;
}

void UnitStatistics::RegenerateHealthByAmount(float amount) {
    const float maximum = GetCurrentStat(Stat::Health);
    _temporaryHealthValue += amount;
    if (_temporaryHealthValue > maximum)
        _temporaryHealthValue = maximum;
}

bool UnitStatistics::IsInjured() const {
    return _temporaryHealthValue < GetCurrentStat(Stat::Health);
}

float UnitStatistics::GetAggroRange() const {
    if (!_aggroCached) {
        const auto it = baseStats->BaseStats.find(Stat::AggroRange);
        _aggroRange = it == baseStats->BaseStats.end() ? 0.0f : it->second;
        _aggroCached = true;
    }
    return _aggroRange;
}

namespace {

// Logs a missing record and still returns null, which makes the base constructor create the zeroed
// one.
template <typename Name>
const UnitBaseStats* AuthoredRecord(Name name, const char* kind) {
    const UnitBaseStats* record = GameResourcesDatabase::GetUnitBaseStats(name);
    if (record == nullptr) {
        Log::Error(std::string("No base statistics for the ") + kind + " type " + Enums::GetEnumName(name) +
                   "; its fighters get zeroed statistics");
    }
    return record;
}

}  // namespace

PlayerUnitStatistics::PlayerUnitStatistics(Enums::UnitNames unitName)
    : UnitStatistics(AuthoredRecord(unitName, "unit")), _unitName(unitName) {}

PlayerUnitStatistics::PlayerUnitStatistics() : UnitStatistics(nullptr) {}

EnemyUnitStatistics::EnemyUnitStatistics(Enums::EnemyUnitNames enemyUnitName)
    : UnitStatistics(AuthoredRecord(enemyUnitName, "mob")), _enemyUnitName(enemyUnitName) {}

}  // namespace orc::game
