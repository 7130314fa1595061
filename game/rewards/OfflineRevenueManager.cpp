/*
 * Turns the length of an absence into resources, experience and items. The absence is measured
 * once in whole minutes, and a second figure holds it to the capacity: resources and experience
 * scale with the held figure, while the item thresholds also look at the full one. Entries that
 * come to zero are left out along the way, so an absence that earned nothing ends as an empty
 * bundle and is returned as absent. No state is kept between calls; a result depends on the
 * arguments, the clock and the random draws.
 */
#include "game/rewards/OfflineRevenueManager.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/base/Log.h"
#include "game/buildings/WholeNumbers.h"
#include "game/core/Randomizer.h"
#include "game/items/ItemSchema.h"

namespace orc::game {

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * TimeSpan::TicksPerSecond;

// Adds `attempts` items of `grade`, the first certainly and each further one with `nextChance`.
void AddItems(std::vector<ItemInstance>& received, Enums::ItemGrade grade, int attempts, float nextChance,
              const std::vector<const ItemSchema*>& items) {
    // With 3 attempts the result is one to three items: attempt 0 skips the draw, and a failed
    // draw costs that one item while the later attempts still run.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0 && !Randomizer::GetRandomDecision(nextChance))
            continue;
        auto item = OfflineRevenueManager::GetRandomItemWithGrade(grade, Constants::ITEMS_LEVEL_RANGE, items);
        // An absent item means the grade has no schema at all, so further attempts would fail the
        // same way; returning here also keeps the warning to one per call.
        if (!item) {
            Log::Warning("Offline revenue: the catalogue has no " + Enums::GetEnumName(grade) +
                         " item to give");
            return;
        }
        received.push_back(std::move(*item));
    }
}

std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string OfflineRevenueManager::Describe(const OfflineRevenueData& revenue) {
    std::string text;
    // The separator goes in front of a part only when something is already there, so the text
    // neither begins nor ends with a comma.
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    for (const auto& [resource, amount] : revenue.resourcesEarned) {
        std::string name = Enums::GetEnumName(resource);
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        add(name + " " + std::to_string(amount));
    }
    if (!revenue.unitsXPGained.empty())
        add("experience for " + Counted(revenue.unitsXPGained.size(), "unit type", "unit types"));
    if (!revenue.itemsReceived.empty())
        add(Counted(revenue.itemsReceived.size(), "item", "items"));
    return text;
}

TimeSpan OfflineRevenueManager::TimeAway(const DateTime& quitDate, const DateTime& now) {
    const TimeSpan away = now - quitDate;
    return away.Ticks > 0 ? away : TimeSpan{};
}

int OfflineRevenueManager::MinutesAway(const DateTime& quitDate, const DateTime& now) {
    // Integer division drops the unfinished minute: 119 seconds away count as 1 minute.
    const std::int64_t minutes = TimeAway(quitDate, now).Ticks / kTicksPerMinute;
    // The limit is applied while the value is still 64 bits wide; narrowing first could turn a
    // very long absence into a wrong number.
    return static_cast<int>(std::min<std::int64_t>(minutes, std::numeric_limits<int>::max()));
}

std::optional<OfflineRevenueData> OfflineRevenueManager::CalculatePlayerOfflineRevenue(
    const DateTime& quitDate, const std::map<Enums::UnitNames, int>& unitsXP, float averagePowerAttack,
    int buildingsCount, int maxCapacity, const std::vector<const ItemSchema*>& items,
    float goldEarnedFactor) {
    const int minutesAway = MinutesAway(quitDate, DateTime::Now());
    // std::clamp needs an upper bound no lower than the lower one, so a negative capacity is
    // raised to 0 first. 500 minutes away with a capacity of 120 give 120; with a capacity of -5
    // they give 0.
    const int capped = std::clamp(minutesAway, 0, std::max(maxCapacity, 0));

    OfflineRevenueData revenue;
    for (const Enums::ResourceType kind : _resourcesInOfflineRevenue) {
        const int amount =
            CalculateResourceAmount(kind, averagePowerAttack, buildingsCount, goldEarnedFactor, capped);
        if (amount > 0)
            revenue.resourcesEarned[kind] = amount;
    }
    for (const auto& [unit, threshold] : unitsXP) {
        const int xp = CalculateExperienceAmount(threshold, capped);
        if (xp > 0)
            revenue.unitsXPGained[unit] = xp;
    }
    // Both grades need the full absence to reach the common threshold. The number of common items
    // then follows the held minutes, so a capacity below the threshold gives none, while the rare
    // item below depends on the full absence alone.
    if (minutesAway >= Constants::MINUTES_AWAY_FOR_COMMON_ITEM) {
        if (capped >= Constants::MINUTES_AWAY_FOR_COMMON_ITEM) {
            AddItems(revenue.itemsReceived, Enums::ItemGrade::Common,
                     capped / Constants::MINUTES_AWAY_FOR_COMMON_ITEM, Constants::NEXT_COMMON_ITEM_CHANCE,
                     items);
        }
        if (minutesAway >= Constants::MINUTES_AWAY_FOR_RARE_ITEM)
            AddItems(revenue.itemsReceived, Enums::ItemGrade::Rare, 1, 0.0f, items);
    }
    if (revenue.IsEmpty())
        return std::nullopt;
    return revenue;
}

int OfflineRevenueManager::CalculateResourceAmount(Enums::ResourceType, float averagePowerAttack,
                                                   int buildingsCount, float goldEarnedFactor,
                                                   int maxMinutesAway) {
    // For 3 buildings, power 2.5, 10 minutes and factor 0.5 the steps are 7.5, 75 and 37.5, which
    // rounds to 38. Changing the order of the factors can change the last bits of the float and so
    // the rounded result.
    float amount = static_cast<float>(buildingsCount) * averagePowerAttack;
    amount *= static_cast<float>(maxMinutesAway);
    amount *= goldEarnedFactor;
    return WholeNumbers::RoundToEven(amount);
}

int OfflineRevenueManager::CalculateExperienceAmount(int threshold, int maxMinutesAway) {
    float xp = static_cast<float>(threshold) * Constants::UNITS_EXPERIENCE_FACTOR;
    xp *= static_cast<float>(maxMinutesAway);
    return WholeNumbers::RoundToEven(xp);
}

std::optional<ItemInstance> OfflineRevenueManager::GetRandomItemWithGrade(
    Enums::ItemGrade itemGrade, Constants::IntPair levelRange, const std::vector<const ItemSchema*>& items) {
    // Null catalogue entries are skipped here, so the draw below is even among the usable schemas
    // of the grade.
    std::vector<const ItemSchema*> ofGrade;
    for (const ItemSchema* item : items) {
        if (item != nullptr && item->grade == itemGrade)
            ofGrade.push_back(item);
    }
    // The draw yields a pointer to an element of the local list, hence the double indirection;
    // null means that the list was empty.
    const ItemSchema* const* drawn = Randomizer::GetRandomElement(ofGrade);
    if (drawn == nullptr)
        return std::nullopt;
    return ItemInstance(*drawn, Randomizer::GetRandomNumber(levelRange));
}

}  // namespace orc::game
