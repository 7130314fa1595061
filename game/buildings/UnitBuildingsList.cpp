/*
 * Keeps references to unit buildings in insertion order; one whose building was destroyed reads as
 * null and stays in the vector, so the getters skip null entries instead of relying on the
 * vector's size.
 */
#include "game/buildings/UnitBuildingsList.h"

#include <algorithm>
#include <limits>

#include "game/buildings/UpgradeableBuilding.h"

namespace orc::game {

void UnitBuildingsList::Add(UpgradeableBuilding& building) {
    for (const auto& listed : _buildings) {
        if (listed.Get() == &building)
            return;
    }
    _buildings.emplace_back(&building);
}

void UnitBuildingsList::Remove(const UpgradeableBuilding& building) {
    std::erase_if(_buildings,
                  [&](const Ref<UpgradeableBuilding>& listed) { return listed.Get() == &building; });
}

std::vector<UpgradeableBuilding*> UnitBuildingsList::Buildings() const {
    // A snapshot of plain pointers, which do not turn null when a building is destroyed later.
    std::vector<UpgradeableBuilding*> live;
    live.reserve(_buildings.size());
    for (const auto& listed : _buildings) {
        if (UpgradeableBuilding* building = listed.Get())
            live.push_back(building);
    }
    return live;
}

int UnitBuildingsList::Count() const {
    return static_cast<int>(
        std::count_if(_buildings.begin(), _buildings.end(),
                      [](const Ref<UpgradeableBuilding>& listed) { return listed.Get() != nullptr; }));
}

int UnitBuildingsList::UpgradesLevelsSum() const {
    // Summed in a wider type so the total can pass the int range before it is capped; adding in
    // int would overflow first.
    long long sum = 0;
    for (const auto& listed : _buildings) {
        if (const UpgradeableBuilding* building = listed.Get())
            sum += building->GetUpgradesLevelSum();
    }
    return static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

}  // namespace orc::game
