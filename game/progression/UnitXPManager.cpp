/*
 * Looks a unit type up in one tracker and works on the record found there, so a type without a
 * record is skipped by changes and reads as 0. Events go out after the record has been updated, so
 * a listener that asks the manager back gets the new numbers. Saving turns the whole tracker into
 * text, and loading replaces it whole without firing an event here.
 */
#include "game/progression/UnitXPManager.h"

#include <cstdint>
#include <limits>

#include "game/buildings/BuildingManager.h"
#include "game/core/EventStream.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

void UnitXPManager::AddXp(Enums::UnitNames unit) {
    AddXp(unit, unit == Enums::UnitNames::Swordsman ? kSwordsmanXpPerAttack : kXpPerAttack);
}

void UnitXPManager::AddXp(Enums::UnitNames unit, int amount) {
    UnitXPData* data = Find(unit);
    if (data == nullptr)
        return;
    // AddXP takes at most one level per call, so even a large amount fires UnitLevelledUp once at
    // most.
    if (data->AddXP(amount))
        EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    // Fires for a known unit type whatever the amount was, with or without a level.
    EventStream::FireEvent(Enums::EventTypes::XPAdded);
}

int UnitXPManager::GetLvlUpThreshold(Enums::UnitNames unit) const {
    const UnitXPData* data = Find(unit);
    return data == nullptr ? 0 : data->GetLvlUpThreshold();
}

int UnitXPManager::GetCurrentLevel(Enums::UnitNames unit) const {
    const UnitXPData* data = Find(unit);
    return data == nullptr ? 0 : data->level;
}

int UnitXPManager::GetCurrentXP(Enums::UnitNames unit) const {
    const UnitXPData* data = Find(unit);
    return data == nullptr ? 0 : data->xpAmount;
}

int UnitXPManager::GetPointsToSpend(Enums::UnitNames unit) const {
    const UnitXPData* data = Find(unit);
    return data == nullptr ? 0 : data->pointsToSpend;
}

void UnitXPManager::SpendPoint(Enums::UnitNames unit, Enums::UnitStatTypes statType) {
    UnitXPData* data = Find(unit);
    if (data != nullptr && data->SpendPoint(statType))
        EventStream::FireEvent(Enums::EventTypes::SkillPointsModified);
}

int UnitXPManager::GetBonuses(Enums::UnitNames unit, Enums::UnitStatTypes statType) const {
    const UnitXPData* data = Find(unit);
    if (data == nullptr)
        return 0;
    const int perPoint = statType == Enums::UnitStatTypes::Health ? kHealthPerPoint : kOtherStatPerPoint;
    // Multiplied in 64 bits because a loaded record may hold any count up to the int maximum:
    // 200,000,000 points on Health make 3,000,000,000, which is returned as 2,147,483,647.
    const std::int64_t bonus = static_cast<std::int64_t>(data->PointsSpentOn(statType)) * perPoint;
    return bonus > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(bonus);
}

// The values are thresholds, not collected experience: a type at level 4 gives 4 x 25 = 100. A
// type without a building is absent from the map rather than 0.
std::map<Enums::UnitNames, int> UnitXPManager::GetUnitsXP(const BuildingManager& buildingManager) const {
    std::map<Enums::UnitNames, int> thresholds;
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        if (buildingManager.HasAnyBuildingOfType(unit))
            thresholds[unit] = GetLvlUpThreshold(unit);
    }
    return thresholds;
}

void UnitXPManager::SaveState() const {
    PlayerPrefsWrapper::SetString(
        SaveKey::XP_TRACKER_DATA,
        _savedText.TextOf(_tracker, [](const XPUnitDataTracker& tracker) { return tracker.ToJson(); }));
}

void UnitXPManager::LoadState() {
    const std::string_view key = SaveKey::XP_TRACKER_DATA;
    const auto text = SavedRecords::ReadText(key);
    // With nothing saved the current tracker stays as it is and no damage is reported.
    if (!text || text->empty())
        return;
    auto read = XPUnitDataTracker::FromJson(*text);
    // Must come before the move below, which would leave read.record without its contents.
    SavedRecords::SetAsideDamaged(key, read.damage, read.record);
    _tracker = std::move(read.record);
}

}  // namespace orc::game
