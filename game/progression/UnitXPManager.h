#pragma once

#include <map>

#include "game/core/Enums.h"
#include "game/persistence/RecordTextCache.h"
#include "game/progression/XPUnitDataTracker.h"

namespace orc::game {

class BuildingManager;

// Experience per unit type: every attack of any soldier of a type adds to that type, which
// levels up and earns stat points; spent points raise the Health or Strength of the type's
// future soldiers. Owned by the hub; saved by the hub's periodic save.
class UnitXPManager {
public:
    static constexpr int POINTS_PER_LEVEL = UnitXPData::kPointsPerLevel;
    static constexpr int kSwordsmanXpPerAttack = 3;
    static constexpr int kXpPerAttack = 1;
    static constexpr int kHealthPerPoint = 15;
    static constexpr int kOtherStatPerPoint = 5;

    // One attack: 3 for a Swordsman, 1 for the others. Fires UnitLevelledUp on a level, then XPAdded.
    void AddXp(Enums::UnitNames unit);
    void AddXp(Enums::UnitNames unit, int amount);

    // 0 for a unit type without a record (there is none such once the tracker is loaded).
    int GetLvlUpThreshold(Enums::UnitNames unit) const;
    int GetCurrentLevel(Enums::UnitNames unit) const;
    int GetCurrentXP(Enums::UnitNames unit) const;
    int GetPointsToSpend(Enums::UnitNames unit) const;
    // Fires SkillPointsModified when a point was spent.
    void SpendPoint(Enums::UnitNames unit, Enums::UnitStatTypes statType);
    // What the spent points add: 15 per point on Health, 5 per point on any other statistic.
    int GetBonuses(Enums::UnitNames unit, Enums::UnitStatTypes statType) const;
    // Experience levels have no cap.
    bool HasUnitReachedMaxLevel(Enums::UnitNames) const { return false; }

    // For every unit type with at least one building standing, in enumeration order, its
    // current level-up threshold (what offline revenue scales the experience by).
    std::map<Enums::UnitNames, int> GetUnitsXP(const BuildingManager& buildingManager) const;

    // "XpTrackerData"; the text is built again only when the tracker changed since the last save.
    void SaveState() const;
    // Replaces the tracker with the saved one when there is one; a text that cannot be read is
    // set aside (with a warning) and what could be read is kept.
    void LoadState();

    const XPUnitDataTracker& Tracker() const { return _tracker; }

private:
    UnitXPData* Find(Enums::UnitNames unit) { return _tracker.Find(unit); }
    const UnitXPData* Find(Enums::UnitNames unit) const { return _tracker.Find(unit); }

    XPUnitDataTracker _tracker;
    // The text the last save wrote, rebuilt whenever the tracker differs from the one it was built
    // from. Mutable: saving does not change the experience.
    mutable RecordTextCache<XPUnitDataTracker> _savedText;
};

}  // namespace orc::game
