#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Constants.h"
#include "game/core/DateTime.h"
#include "game/core/Enums.h"
#include "game/items/ItemInstance.h"
#include "game/rewards/OfflineRevenueData.h"

namespace orc::game {

struct ItemSchema;

// What the kingdom earns while the game is closed: gold, wood and stone in proportion to the unit
// buildings' strength and the minutes away (up to the capacity), experience for every unit type
// with a building, and items after long absences.
//
// Time away is measured between instants, so a daylight-saving change or a move to another time
// zone neither adds nor takes an hour. A quit date after now (the clock was set back) counts as
// now: nothing is earned, and nothing is taken either.
struct OfflineRevenueManager {
    // Crystals are never earned offline.
    static constexpr std::array<Enums::ResourceType, 3> _resourcesInOfflineRevenue{
        Enums::ResourceType::Gold, Enums::ResourceType::Wood, Enums::ResourceType::Stone};

    // The time from `quitDate` to `now`; zero when the quit date is not before now.
    static TimeSpan TimeAway(const DateTime& quitDate, const DateTime& now);
    // Whole minutes of TimeAway, the fraction dropped; held to the range of int.
    static int MinutesAway(const DateTime& quitDate, const DateTime& now);

    // What was earned from `quitDate` until now (DateTime::Now), or absent when nothing was.
    // `unitsXP` holds the level-up threshold of each unit type with a building; `items` is the
    // catalogue the items are drawn from.
    static std::optional<OfflineRevenueData> CalculatePlayerOfflineRevenue(
        const DateTime& quitDate, const std::map<Enums::UnitNames, int>& unitsXP, float averagePowerAttack,
        int buildingsCount, int maxCapacity, const std::vector<const ItemSchema*>& items,
        float goldEarnedFactor);

    // buildingsCount x averagePowerAttack x maxMinutesAway x goldEarnedFactor, multiplied in that order
    // in single precision and rounded with halves to the even neighbour. The same for every kind.
    static int CalculateResourceAmount(Enums::ResourceType resourceType, float averagePowerAttack,
                                       int buildingsCount, float goldEarnedFactor, int maxMinutesAway);
    // threshold x UNITS_EXPERIENCE_FACTOR x minutes, in single precision, halves to even.
    static int CalculateExperienceAmount(int threshold, int maxMinutesAway);

    // "gold 142, wood 142, stone 142, experience for 2 unit types, 3 items"; the parts with nothing
    // are left out.
    static std::string Describe(const OfflineRevenueData& revenue);

    // A new item of a random one of `items` with `itemGrade`, its level drawn from `levelRange`
    // (maximum excluded); absent when `items` has none of that grade.
    static std::optional<ItemInstance> GetRandomItemWithGrade(Enums::ItemGrade itemGrade,
                                                              Constants::IntPair levelRange,
                                                              const std::vector<const ItemSchema*>& items);
};

}  // namespace orc::game
