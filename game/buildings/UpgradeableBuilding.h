#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "game/buildings/BuildingUpgrade.h"
#include "game/buildings/ResourcesCost.h"
#include "game/core/Enums.h"

namespace orc::game {

class BuildingSlot;
class BuildingStatusBar;
class SpawningNewUnitsBehaviour;
struct BuildingSaveData;

// A building the player owns, with one upgrade per upgradeable statistic. A unit building has
// Strength, Health and SpawnSpeed; the gold farm replaces them with its own two. Every level
// change is announced through OnBuildingUpgraded, which the spawner and the timer ring follow.
class UpgradeableBuilding : public Component, public IPointerClickHandler {
public:
    using UpgradeList = std::vector<std::pair<Enums::BuildingUpgradeType, std::unique_ptr<BuildingUpgrade>>>;

    // Authored on the building's template, before it wakes.
    Enums::BuildingType BuildingType() const { return _buildingType; }
    void SetBuildingType(Enums::BuildingType type) { _buildingType = type; }
    BuildingStatusBar* StatusBar() const { return _statusBar.Get(); }
    void SetStatusBar(BuildingStatusBar* statusBar);

    // The upgrades in the order they were made, which is the order they are saved in.
    const UpgradeList& BuildingUpgrades() const { return _buildingUpgrades; }
    std::vector<Enums::BuildingUpgradeType> BuildingUpgradeTypes() const;
    // The spawner on the same object; absent on the farm.
    SpawningNewUnitsBehaviour* UnitsBehaviour() const { return _unitsBehaviour.Get(); }
    Signal<Enums::BuildingUpgradeType>& OnBuildingUpgraded() { return _onBuildingUpgraded; }

    // Buys the next level with the wallet's Wood and Stone; nothing happens when they fall short or
    // the upgrade is complete.
    void UpgradeBuildingStat(Enums::BuildingUpgradeType upgradeType);
    // The next level for free (after an advertisement).
    void UpgradeBuildingStatForAd(Enums::BuildingUpgradeType upgradeType);

    // Neutral values (absent, 0) for an upgrade the building does not have.
    BuildingUpgrade* GetUpgrade(Enums::BuildingUpgradeType upgradeType) const;
    int GetBuildingUpgradeLevel(Enums::BuildingUpgradeType upgradeType) const;
    float GetUpgradeMod(Enums::BuildingUpgradeType upgradeType) const;
    float GetStatValue(Enums::BuildingUpgradeType upgradeType) const;
    int GetUpgradesLevelSum() const;

    // Sets a level (at most the upgrade's last) and announces it; ignored for an upgrade the
    // building does not have.
    void SetStatLevel(Enums::BuildingUpgradeType upgradeType, int level);
    // Every saved level in the record's order, each announced; a level beyond the upgrade's last
    // is loaded as the last, with a warning. Returns the saved upgrades this building does not
    // have, which are left out.
    std::vector<Enums::BuildingUpgradeType> RestoreUpgradesData(const BuildingSaveData& buildingSaveData);

    // Absent for a building that cannot be sold (the farm).
    std::optional<ResourcesCost> GetSellPrice() const;
    // Refund through the hub, a new empty-slot object on the slot, then this building goes.
    void SellBuilding();
    void SetBuildingSlot(BuildingSlot* slot);
    BuildingSlot* GetBuildingSlot() const { return _buildingSlot.Get(); }

    // The player tapped the building.
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    // Builds the upgrade set; the farm replaces it.
    virtual void InitUpgradesDictionary();
    void AddUpgrade(std::unique_ptr<BuildingUpgrade> upgrade);

private:
    Enums::BuildingType _buildingType = Enums::BuildingType::Archery;
    Ref<BuildingStatusBar> _statusBar;
    UpgradeList _buildingUpgrades;
    Ref<SpawningNewUnitsBehaviour> _unitsBehaviour;
    Ref<BuildingSlot> _buildingSlot;
    Signal<Enums::BuildingUpgradeType> _onBuildingUpgraded;
};

}  // namespace orc::game
