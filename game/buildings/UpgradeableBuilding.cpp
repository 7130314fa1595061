/*
 * Holds one building's upgrades and carries out what the player does with it: buying levels,
 * selling, opening the upgrade window. The upgrades live in a short list searched by type, and the
 * getters answer with null or 0 when a type is missing. Levels change by purchase, by
 * advertisement or by restoring a save, and each path announces the type after the level has
 * changed, so listeners can read the new value. Awake has to run before any of this, since it
 * fills the list.
 */
#include "game/buildings/UpgradeableBuilding.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingSaveData.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/BuildingStatusBar.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/buildings/UnitBuildingUpgrades.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"

namespace orc::game {

void UpgradeableBuilding::Awake() {
    // The spawner is looked up first because the upgrades are handed its pointer when they are
    // made; the status bar comes last, when the building it receives already has its upgrades.
    _unitsBehaviour = GetComponent<SpawningNewUnitsBehaviour>();
    InitUpgradesDictionary();
    if (BuildingStatusBar* bar = StatusBar())
        bar->InitCircularProgressBar(*this);
}

void UpgradeableBuilding::InitUpgradesDictionary() {
    SpawningNewUnitsBehaviour* spawner = UnitsBehaviour();
    AddUpgrade(std::make_unique<StrengthBuildingUpgrade>(_buildingType, spawner));
    AddUpgrade(std::make_unique<HealthBuildingUpgrade>(_buildingType, spawner));
    AddUpgrade(std::make_unique<SpawnSpeedBuildingUpgrade>(_buildingType, spawner));
}

void UpgradeableBuilding::AddUpgrade(std::unique_ptr<BuildingUpgrade> upgrade) {
    // Read before the move, which leaves the argument null.
    const auto type = upgrade->UpgradeType();
    for (auto& [existing, held] : _buildingUpgrades) {
        if (existing == type) {
            // A second upgrade of the same type takes over the first one's place, so types stay
            // unique and the saved order does not shift.
            held = std::move(upgrade);
            return;
        }
    }
    _buildingUpgrades.emplace_back(type, std::move(upgrade));
}

std::vector<Enums::BuildingUpgradeType> UpgradeableBuilding::BuildingUpgradeTypes() const {
    std::vector<Enums::BuildingUpgradeType> types;
    types.reserve(_buildingUpgrades.size());
    for (const auto& [type, upgrade] : _buildingUpgrades)
        types.push_back(type);
    return types;
}

// The building keeps ownership; the pointer lasts until the upgrade is replaced or the building
// goes.
BuildingUpgrade* UpgradeableBuilding::GetUpgrade(Enums::BuildingUpgradeType upgradeType) const {
    for (const auto& [type, upgrade] : _buildingUpgrades) {
        if (type == upgradeType)
            return upgrade.get();
    }
    return nullptr;
}

int UpgradeableBuilding::GetBuildingUpgradeLevel(Enums::BuildingUpgradeType upgradeType) const {
    const BuildingUpgrade* upgrade = GetUpgrade(upgradeType);
    return upgrade == nullptr ? 0 : upgrade->upgradeLevel;
}

float UpgradeableBuilding::GetUpgradeMod(Enums::BuildingUpgradeType upgradeType) const {
    const BuildingUpgrade* upgrade = GetUpgrade(upgradeType);
    return upgrade == nullptr ? 0.0f : upgrade->GetUpgradeMod();
}

float UpgradeableBuilding::GetStatValue(Enums::BuildingUpgradeType upgradeType) const {
    const BuildingUpgrade* upgrade = GetUpgrade(upgradeType);
    return upgrade == nullptr ? 0.0f : upgrade->GetStatValue();
}

int UpgradeableBuilding::GetUpgradesLevelSum() const {
    // The wider type lets the sum pass the int range, so the cap below can still detect it.
    long long sum = 0;
    for (const auto& [type, upgrade] : _buildingUpgrades)
        sum += upgrade->upgradeLevel;
    return sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

void UpgradeableBuilding::UpgradeBuildingStat(Enums::BuildingUpgradeType upgradeType) {
    BuildingUpgrade* upgrade = GetUpgrade(upgradeType);
    GlobalControl* hub = KingdomHub();
    if (upgrade == nullptr || hub == nullptr || upgrade->IsComplete())
        return;
    // The price is taken before the level rises, and both resources are checked together before
    // either is spent, so a shortage of stone does not cost the player wood.
    const ResourcesCost cost = upgrade->GetUpgradeCost();
    if (!hub->CanUpgradeBuilding(cost.wood, cost.stone))
        return;
    hub->SpendResource(Enums::ResourceType::Wood, cost.wood);
    hub->SpendResource(Enums::ResourceType::Stone, cost.stone);
    upgrade->Upgrade();
    _onBuildingUpgraded.Emit(upgradeType);
}

void UpgradeableBuilding::UpgradeBuildingStatForAd(Enums::BuildingUpgradeType upgradeType) {
    BuildingUpgrade* upgrade = GetUpgrade(upgradeType);
    if (upgrade == nullptr || upgrade->IsComplete())
        return;
    upgrade->Upgrade();
    _onBuildingUpgraded.Emit(upgradeType);
}

void UpgradeableBuilding::SetStatLevel(Enums::BuildingUpgradeType upgradeType, int level) {
    BuildingUpgrade* upgrade = GetUpgrade(upgradeType);
    if (upgrade == nullptr)
        return;
    const std::optional<int> last = upgrade->MaxLevel();
    // Without a last level the value is stored as given; with a last level of 9, a request for 12
    // stores 9.
    upgrade->upgradeLevel = last ? std::min(level, *last) : level;
    _onBuildingUpgraded.Emit(upgradeType);
}

std::vector<Enums::BuildingUpgradeType> UpgradeableBuilding::RestoreUpgradesData(
    const BuildingSaveData& buildingSaveData) {
    std::vector<Enums::BuildingUpgradeType> dropped;
    for (const auto& [type, level] : buildingSaveData.buildingUpgrades) {
        const BuildingUpgrade* upgrade = GetUpgrade(type);
        if (upgrade == nullptr) {
            // An upgrade this building lacks does not stop the loop; the remaining levels still
            // load.
            dropped.push_back(type);
            continue;
        }
        const std::optional<int> last = upgrade->MaxLevel();
        // Only the warning is made here; SetStatLevel does the capping.
        if (last && level > *last)
            Log::Warning("The saved " + Enums::GetEnumName(type) + " level " + std::to_string(level) +
                         " of the " + Enums::GetEnumName(_buildingType) + " is beyond its last level " +
                         std::to_string(*last) + "; loaded as " + std::to_string(*last));
        SetStatLevel(type, level);
    }
    return dropped;
}

std::optional<ResourcesCost> UpgradeableBuilding::GetSellPrice() const {
    const GlobalControl* hub = KingdomHub();
    // A missing hub or building manager reads as not for sale, which also makes SellBuilding do
    // nothing.
    if (hub == nullptr || hub->GetBuildingManager() == nullptr)
        return std::nullopt;
    return hub->GetBuildingManager()->GetBuildingSellingPrice(_buildingType);
}

void UpgradeableBuilding::SellBuilding() {
    // The object is only asked to go at the end of a sale, so a second call can still arrive; this
    // check keeps it from being refunded twice.
    if (gameObject().IsDestroyRequested() || !GetSellPrice())
        return;
    // The hub receives this building by reference, so it is told before the destroy request.
    if (GlobalControl* hub = KingdomHub())
        hub->OnSellBuilding(*this);
    if (BuildingSlot* slot = GetBuildingSlot())
        slot->LoadNewBuildingSlot();
    // The spawner goes with the object, and with it the spawn schedule; units already on the
    // field stay.
    world().Destroy(gameObject());
}

void UpgradeableBuilding::OnPointerClick(const PointerEventData&) {
    if (UpgradeBuildingWindow* window = UpgradeBuildingWindow::FindInScene())
        window->ShowWindow(*this);
}

void UpgradeableBuilding::SetStatusBar(BuildingStatusBar* statusBar) {
    _statusBar = statusBar;
}

void UpgradeableBuilding::SetBuildingSlot(BuildingSlot* slot) {
    _buildingSlot = slot;
}

}  // namespace orc::game
