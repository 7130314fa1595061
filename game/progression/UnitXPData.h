#pragma once

#include <utility>
#include <vector>

#include "game/core/Enums.h"

namespace orc::game {

// The experience of one unit type: its level (from 1), the experience toward the next one,
// unspent stat points and the points spent on each statistic (all five, from 0).
struct UnitXPData {
    static constexpr int kPointsPerLevel = 3;
    static constexpr int kExperiencePerLevel = 25;

    UnitXPData();

    int xpAmount = 0;
    int level = 1;
    int pointsToSpend = 0;
    // Every statistic, in enumeration order for a fresh record.
    std::vector<std::pair<Enums::UnitStatTypes, int>> xpBonuses;

    // Adds the experience and takes at most one level: true when a level was taken.
    bool AddXP(int amount);
    // level x 25.
    int GetLvlUpThreshold() const;
    // One point onto the statistic; false (nothing changed) without points.
    bool SpendPoint(Enums::UnitStatTypes statType);
    int PointsSpentOn(Enums::UnitStatTypes statType) const;
    // Sets the points spent on the statistic, adding it when it is missing.
    void SetPointsSpentOn(Enums::UnitStatTypes statType, int points);

    bool operator==(const UnitXPData&) const = default;

private:
    bool CheckForLvlUp();
};

}  // namespace orc::game
