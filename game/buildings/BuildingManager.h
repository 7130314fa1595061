#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "game/buildings/BuildingVisualData.h"
#include "game/buildings/ResourcesCost.h"
#include "game/core/Enums.h"

namespace orc::game {

class Wallet;
class UpgradeableBuilding;

// Which building types can be built, how many of each stand in the current level, and what
// the next one costs. Owned by the hub, one per game scene; the wallet is the hub's.
class BuildingManager {
public:
    explicit BuildingManager(Wallet& wallet) : _wallet(wallet) {}

    void Init() { LoadBuildingVisualsData(); }
    // Every unit building type, each with its template, icon and a tracker at 0.
    void LoadBuildingVisualsData();

    // The seven unit building types in enumeration order (no farm, no empty slot).
    const std::vector<Enums::BuildingType>& AllBuildingsTypes() const { return _allBuildingsTypes; }
    const std::map<Enums::BuildingType, BuildingVisualData>& BuildingVisualDataMap() const {
        return _buildingVisualData;
    }
    // Absent for the farm and the empty slot.
    const BuildingVisualData* GetVisualData(Enums::BuildingType buildingType) const;

    static Enums::BuildingType GetBuildingTypeForUnit(Enums::UnitNames unitName);
    bool HasAnyBuildingOfType(Enums::UnitNames unitName) const;
    // How many buildings of the type stand; 0 for a type that cannot be built.
    int GetBuildingsAmount(Enums::BuildingType buildingType) const;

    // Absent for a type that cannot be built.
    std::optional<ResourcesCost> GetBuildingResourcesCost(Enums::BuildingType buildingType) const;
    static ResourcesCost CalculateBuildingResourcesCost(float currentLevel);
    // False for a type that cannot be built or when the wallet lacks the Wood or the Stone.
    bool CanBuildNewBuilding(Enums::BuildingType buildingType) const;
    // Spends the price and counts the building; false (and nothing changed) when it cannot be built.
    bool BuildABuilding(Enums::BuildingType buildingType);

    // Half of what the most recent building of the type cost; absent for a type that has no
    // price (the farm), which therefore cannot be sold.
    std::optional<ResourcesCost> GetBuildingSellingPrice(Enums::BuildingType buildingType) const;
    // One building of the type fewer. The tracker never falls below 0.
    void SellBuilding(Enums::BuildingType buildingType);
    // Pays the building's sell price into the wallet (nothing for the farm).
    void RefundBuilding(const UpgradeableBuilding& building);
    // A building of the type was restored from the save (or placed by hand): count it.
    void CountRestoredBuilding(Enums::BuildingType buildingType);
    void ClearBuildingTracking();

    // The buildings of the unlocked unit types, in the order the types are given.
    std::vector<Enums::BuildingType> GetAllAvailableBuildings(
        std::span<const Enums::UnitNames> unlockedUnits) const;

private:
    BuildingVisualData* FindVisualData(Enums::BuildingType buildingType);

    Wallet& _wallet;
    std::vector<Enums::BuildingType> _allBuildingsTypes;
    std::map<Enums::BuildingType, BuildingVisualData> _buildingVisualData;
};

}  // namespace orc::game
