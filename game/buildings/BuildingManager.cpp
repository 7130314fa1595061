/*
 * Keeps one entry per building type with its visuals and the number standing, and uses that number
 * to price building and selling. LoadBuildingVisualsData has to run first: a type without an entry
 * has no price, can't be built and counts as 0. Building pays from the wallet and counts in one
 * call, whereas selling is split between RefundBuilding, which pays, and SellBuilding, which
 * lowers the count.
 */
#include "game/buildings/BuildingManager.h"

#include "game/buildings/BuildingPrices.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/Wallet.h"
#include "game/core/catalogue/UnitTrainingBuildings.h"

namespace orc::game {

void BuildingManager::LoadBuildingVisualsData() {
    // Reloading discards the counts along with the entries, and pointers obtained from
    // GetVisualData become invalid.
    _allBuildingsTypes.clear();
    _buildingVisualData.clear();
    for (const auto type : Enums::GetEnumValues<Enums::BuildingType>()) {
        // These two types get no entry, so none of the calls here can price, build or count them.
        if (type == Enums::BuildingType::Empty || type == Enums::BuildingType::Farm)
            continue;
        _allBuildingsTypes.push_back(type);
        BuildingVisualData data;
        // A missing template or icon leaves that field at its default; the type still gets its
        // entry and can be built.
        if (const BuildingTemplateData* authored = GameResourcesDatabase::GetBuildingTemplate(type))
            data.templateName = authored->templateName;
        if (const std::string* icon = GameResourcesDatabase::GetBuildingIcon(type))
            data.icon = *icon;
        _buildingVisualData.emplace(type, std::move(data));
    }
}

const BuildingVisualData* BuildingManager::GetVisualData(Enums::BuildingType buildingType) const {
    const auto it = _buildingVisualData.find(buildingType);
    return it == _buildingVisualData.end() ? nullptr : &it->second;
}

BuildingVisualData* BuildingManager::FindVisualData(Enums::BuildingType buildingType) {
    const auto it = _buildingVisualData.find(buildingType);
    return it == _buildingVisualData.end() ? nullptr : &it->second;
}

// A unit absent from the training table is treated as trained in the Archery, so callers always
// get a building type.
Enums::BuildingType BuildingManager::GetBuildingTypeForUnit(Enums::UnitNames unitName) {
    return kUnitTrainingBuildings.Contains(unitName) ? kUnitTrainingBuildings.At(unitName)
                                                     : Enums::BuildingType::Archery;
}

bool BuildingManager::HasAnyBuildingOfType(Enums::UnitNames unitName) const {
    return GetBuildingsAmount(GetBuildingTypeForUnit(unitName)) > 0;
}

int BuildingManager::GetBuildingsAmount(Enums::BuildingType buildingType) const {
    const BuildingVisualData* data = GetVisualData(buildingType);
    return data == nullptr ? 0 : data->buildingAmountTracker;
}

std::optional<ResourcesCost> BuildingManager::GetBuildingResourcesCost(
    Enums::BuildingType buildingType) const {
    const BuildingVisualData* data = GetVisualData(buildingType);
    if (data == nullptr)
        return std::nullopt;
    // The number already standing serves as the price level, so the first building of a type is
    // priced at level 0.
    return CalculateBuildingResourcesCost(static_cast<float>(data->buildingAmountTracker));
}

ResourcesCost BuildingManager::CalculateBuildingResourcesCost(float currentLevel) {
    return BuildingPrices::BuildingCost(currentLevel);
}

bool BuildingManager::CanBuildNewBuilding(Enums::BuildingType buildingType) const {
    const auto cost = GetBuildingResourcesCost(buildingType);
    // The empty cost of an unknown type ends the test before cost is dereferenced.
    return cost && _wallet.HasEnoughResource(Enums::ResourceType::Wood, cost->wood) &&
           _wallet.HasEnoughResource(Enums::ResourceType::Stone, cost->stone);
}

bool BuildingManager::BuildABuilding(Enums::BuildingType buildingType) {
    // Passing this check proves that the type has an entry and a price, which is why the two
    // dereferences below need no test of their own.
    if (!CanBuildNewBuilding(buildingType))
        return false;
    // The price is read before the new building is counted, because it depends on the count.
    const ResourcesCost cost = *GetBuildingResourcesCost(buildingType);
    _wallet.SpendResource(Enums::ResourceType::Wood, cost.wood);
    _wallet.SpendResource(Enums::ResourceType::Stone, cost.stone);
    FindVisualData(buildingType)->IncreaseBuildingsAmount();
    return true;
}

// Depends on the count at the moment of the call: with 3 standing it is priced for 3, and after
// one SellBuilding for 2.
std::optional<ResourcesCost> BuildingManager::GetBuildingSellingPrice(
    Enums::BuildingType buildingType) const {
    const BuildingVisualData* data = GetVisualData(buildingType);
    if (data == nullptr)
        return std::nullopt;
    return BuildingPrices::SellingPrice(data->buildingAmountTracker);
}

void BuildingManager::SellBuilding(Enums::BuildingType buildingType) {
    BuildingVisualData* data = FindVisualData(buildingType);
    // The count stops at 0, so a surplus sale can't make it negative and distort later prices.
    if (data != nullptr && data->buildingAmountTracker > 0)
        --data->buildingAmountTracker;
}

// Pays at the current count and leaves it unchanged, so calling it before or after SellBuilding
// gives different price inputs.
void BuildingManager::RefundBuilding(const UpgradeableBuilding& building) {
    const auto refund = GetBuildingSellingPrice(building.BuildingType());
    if (!refund)
        return;
    _wallet.AddResource(Enums::ResourceType::Wood, refund->wood);
    _wallet.AddResource(Enums::ResourceType::Stone, refund->stone);
}

// Counts a building without charging the wallet; types without an entry are ignored.
void BuildingManager::CountRestoredBuilding(Enums::BuildingType buildingType) {
    if (BuildingVisualData* data = FindVisualData(buildingType))
        data->IncreaseBuildingsAmount();
}

// The entries themselves stay, so types can be priced and built again without another load.
void BuildingManager::ClearBuildingTracking() {
    for (auto& [type, data] : _buildingVisualData)
        data.ResetAmountTracking();
}

// Returns one building per unit in the order given, so two units trained in the same building list
// it twice.
std::vector<Enums::BuildingType> BuildingManager::GetAllAvailableBuildings(
    std::span<const Enums::UnitNames> unlockedUnits) const {
    std::vector<Enums::BuildingType> buildings;
    buildings.reserve(unlockedUnits.size());
    for (const auto unit : unlockedUnits)
        buildings.push_back(GetBuildingTypeForUnit(unit));
    return buildings;
}

}  // namespace orc::game
