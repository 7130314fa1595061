/*
 * Tracks a unit's experience, level and the points spent on its stats. AddXP raises the experience
 * and tries one level-up, which grants points that SpendPoint then moves onto a stat. Sums and the
 * threshold are clamped to the range of int.
 */
#include "game/progression/UnitXPData.h"

#include <cstdint>
#include <limits>

namespace orc::game {

namespace {

// Experience and points are whole numbers that a generous grant must not wrap around.
int SaturatingAdd(int a, int b) {
    // Widened before adding, so the sum is exact and can be compared with both limits.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

UnitXPData::UnitXPData() {
    // Starts with an entry of 0 for each stat, so the list names them all before any point is
    // spent.
    for (const auto stat : Enums::GetEnumValues<Enums::UnitStatTypes>())
        xpBonuses.emplace_back(stat, 0);
}

int UnitXPData::GetLvlUpThreshold() const {
    const std::int64_t threshold = static_cast<std::int64_t>(level) * kExperiencePerLevel;
    return threshold > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                       : static_cast<int>(threshold);
}

bool UnitXPData::AddXP(int amount) {
    xpAmount = SaturatingAdd(xpAmount, amount);
    return CheckForLvlUp();
}

// One level per call: a grant covering several thresholds leaves the surplus for the next call.
bool UnitXPData::CheckForLvlUp() {
    // Read before the level rises, because the threshold grows with it. With a threshold of 100
    // and 250 experience, 150 remain after the call; exactly 100 also levels up and leaves 0.
    const int threshold = GetLvlUpThreshold();
    if (xpAmount < threshold)
        return false;
    xpAmount -= threshold;
    level = SaturatingAdd(level, 1);
    pointsToSpend = SaturatingAdd(pointsToSpend, kPointsPerLevel);
    return true;
}

bool UnitXPData::SpendPoint(Enums::UnitStatTypes statType) {
    // Without a point left nothing changes, so the balance cannot fall below zero here.
    if (pointsToSpend <= 0)
        return false;
    --pointsToSpend;
    SetPointsSpentOn(statType, SaturatingAdd(PointsSpentOn(statType), 1));
    return true;
}

int UnitXPData::PointsSpentOn(Enums::UnitStatTypes statType) const {
    for (const auto& [stat, points] : xpBonuses) {
        if (stat == statType)
            return points;
    }
    return 0;
}

void UnitXPData::SetPointsSpentOn(Enums::UnitStatTypes statType, int points) {
    for (auto& [stat, spent] : xpBonuses) {
        if (stat == statType) {
            spent = points;
            return;
        }
    }
    // Reached only when the list has no entry for the stat, for which PointsSpentOn reports 0.
    xpBonuses.emplace_back(statType, points);
}

}  // namespace orc::game
