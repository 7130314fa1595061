#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace orc::game {

class UpgradeableBuilding;

// The unit buildings standing in the active level, in the order they were built or restored
// (the hub's list; the farm is never in it). Buildings that were destroyed without being sold
// (their scene went) drop out by themselves.
class UnitBuildingsList {
public:
    // A building already listed is not listed twice.
    void Add(UpgradeableBuilding& building);
    void Remove(const UpgradeableBuilding& building);
    void Clear() { _buildings.clear(); }

    std::vector<UpgradeableBuilding*> Buildings() const;
    int Count() const;
    // The sum of every building's upgrade levels (0 when there are none); saturates.
    int UpgradesLevelsSum() const;

private:
    std::vector<Ref<UpgradeableBuilding>> _buildings;
};

}  // namespace orc::game
