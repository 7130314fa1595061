/*
 * Shows one upgrade of one building and lets the player take its next level by paying or by
 * watching an advertisement. RefreshPanel binds the panel to a building and upgrade type, and the
 * other methods work from that stored pair. Wallet changes reach just the buy button's state,
 * while an upgrade made here refreshes the value, the price and the choice of button. An
 * advertisement finishes later through a callback, which checks what the panel shows by then
 * before granting the level.
 */
#include "game/ui/buildings/UpgradeBuildingPanel.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "game/buildings/BuildingUpgrade.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameTexts.h"
#include "game/services/AdsManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/buildings/BuildingTexts.h"
#include "game/ui/buildings/BuildingUpgradeEvents.h"

namespace orc::game {

// The button parts must be set before this runs, because they are connected here once and a
// missing one is skipped.
void UpgradeBuildingPanel::Awake() {
    if (ButtonWithText* buy = _buyUpgradeButton.Get())
        _buyClicked = buy->OnClickAction.Connect([this] { UpgradeBuilding(); });
    if (ButtonWithText* forAd = _buyUpgradeForAdButton.Get())
        _buyForAdClicked = forAd->OnClickAction.Connect([this] { TryUpgradeBuildingForAd(); });
    if (GlobalControl* hub = KingdomHub()) {
        for (const auto type : {Enums::ResourceType::Wood, Enums::ResourceType::Stone}) {
            if (GameResource* resource = hub->GetGameResource(type))
                _walletConnections.emplace_back(resource->OnResourceAmountChanged.Connect(
                    [this](GameResource&) { SetButtonInteractivity(); }));
        }
    }
}

// Building and type are stored before the refresh calls, which read them from the fields. The
// panel is activated last, already filled in.
void UpgradeBuildingPanel::RefreshPanel(UpgradeableBuilding& building,
                                        Enums::BuildingUpgradeType upgradeType) {
    _currentUpgradingBuilding = &building;
    _buildingUpgradeType = upgradeType;
    if (Image* icon = _upgradeIcon.Get()) {
        const std::string* sprite = GameResourcesDatabase::GetBuildingUpgradeIcon(upgradeType);
        icon->SetSprite(sprite == nullptr ? std::string() : *sprite);
    }
    if (Text* title = _titleText.Get())
        title->SetText(GameTexts::GetBuildingUpgradeName(upgradeType));
    RefreshCostAndValue();
    RefreshUpgradeForAdButton();
    gameObject().SetActive(true);
}

void UpgradeBuildingPanel::RefreshCostAndValue() {
    const UpgradeableBuilding* building = _currentUpgradingBuilding.Get();
    const BuildingUpgrade* upgrade =
        building == nullptr ? nullptr : building->GetUpgrade(_buildingUpgradeType);
    if (upgrade == nullptr)
        return;
    if (Text* value = _upgradeValueText.Get())
        value->SetText(upgrade->GetStatValueDesc());
    // A finished upgrade has no next level to price, so it gets a default cost and GetUpgradeCost
    // isn't called.
    _currentCost = upgrade->IsComplete() ? ResourcesCost{} : upgrade->GetUpgradeCost();
    if (Text* cost = _upgradeCostText.Get())
        cost->SetText(upgrade->IsComplete() ? std::string(kUpgradeCompleteText)
                                            : BuildingTexts::UpgradePriceText(_currentCost));
    // Follows the cost assignment because the affordability check uses _currentCost.
    SetButtonInteractivity();
}

void UpgradeBuildingPanel::SetButtonInteractivity() {
    const GlobalControl* hub = KingdomHub();
    if (ButtonWithText* buy = _buyUpgradeButton.Get())
        buy->RefreshButtonState(hub != nullptr && !IsUpgradeComplete() &&
                                hub->CanUpgradeBuilding(_currentCost.wood, _currentCost.stone));
}

// With a factor of 5, levels 5 and 10 qualify while 0 and 7 do not. Testing the factor first also
// keeps a factor of 0 from reaching the modulo, which would divide by zero.
bool UpgradeBuildingPanel::IsLevelForAd(int upgradeLevel, int adFactor) {
    return adFactor > 0 && upgradeLevel > 0 && upgradeLevel % adFactor == 0;
}

// A missing building or upgrade counts as not complete.
bool UpgradeBuildingPanel::IsUpgradeComplete() const {
    const UpgradeableBuilding* building = _currentUpgradingBuilding.Get();
    const BuildingUpgrade* upgrade =
        building == nullptr ? nullptr : building->GetUpgrade(_buildingUpgradeType);
    return upgrade != nullptr && upgrade->IsComplete();
}

// The two conditions exclude each other, so at most one button is active. With a factor of 3,
// level 3 offers the advertisement and level 4 the purchase; a complete upgrade hides both.
void UpgradeBuildingPanel::RefreshUpgradeForAdButton() {
    const UpgradeableBuilding* building = _currentUpgradingBuilding.Get();
    const int level = building == nullptr ? 0 : building->GetBuildingUpgradeLevel(_buildingUpgradeType);
    const bool complete = IsUpgradeComplete();
    const bool forAd = !complete && IsLevelForAd(level, RemoteConfigManager::GetUpgradeBuildingForAdFactor());
    if (ButtonWithText* adButton = _buyUpgradeForAdButton.Get())
        adButton->gameObject().SetActive(forAd);
    if (ButtonWithText* buy = _buyUpgradeButton.Get())
        buy->gameObject().SetActive(!complete && !forAd);
}

void UpgradeBuildingPanel::UpgradeBuilding() {
    UpgradeableBuilding* building = _currentUpgradingBuilding.Get();
    if (building == nullptr)
        return;
    // Success is judged by comparing levels, so the old one has to be read before the purchase.
    const int levelBefore = building->GetBuildingUpgradeLevel(_buildingUpgradeType);
    building->UpgradeBuildingStat(_buildingUpgradeType);
    // Runs whether or not the level rose, so the panel matches the building either way.
    RefreshAfterUpgrade();
    // A purchase the wallet could not pay for bought nothing and is not reported.
    if (building->GetBuildingUpgradeLevel(_buildingUpgradeType) > levelBefore)
        BuildingUpgradeEvents::SendBuildingUpgradedEvent(_buildingUpgradeType, building->BuildingType(),
                                                         false);
}

void UpgradeBuildingPanel::TryUpgradeBuildingForAd() {
    UpgradeableBuilding* building = _currentUpgradingBuilding.Get();
    if (building == nullptr)
        return;
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr)
        return;
    // The level goes to the building the advertisement was watched for, even if the panel shows
    // another one by the time it closes.
    Ref<UpgradeBuildingPanel> panel(this);
    // The callback holds Refs instead of raw pointers, and a copy of the type, because the panel
    // or building may be destroyed, or the panel rebound, before the advertisement closes.
    Ref<UpgradeableBuilding> target(building);
    const Enums::BuildingUpgradeType type = _buildingUpgradeType;
    ads->ShowInterstitialAd([panel, target, type] {
        // If the panel still shows the same upgrade, the grant goes through it so its labels and
        // buttons refresh too. The return then prevents a second grant below.
        if (UpgradeBuildingPanel* shown = panel.Get(); shown != nullptr && shown->Shows(target.Get(), type)) {
            shown->UpgradeBuildingForAd();
            return;
        }
        // Otherwise the level is granted directly and the panel is left alone. A building that no
        // longer exists, or has no such upgrade, gets nothing and no event is sent.
        UpgradeableBuilding* granted = target.Get();
        if (granted != nullptr && granted->GetUpgrade(type) != nullptr) {
            granted->UpgradeBuildingStatForAd(type);
            BuildingUpgradeEvents::SendBuildingUpgradedEvent(type, granted->BuildingType(), true);
        }
    });
}

// Grants the level with no wallet check of its own, so it belongs after the advertisement. The
// final argument of the event is true here and false for a paid upgrade.
void UpgradeBuildingPanel::UpgradeBuildingForAd() {
    UpgradeableBuilding* building = _currentUpgradingBuilding.Get();
    if (building == nullptr || building->GetUpgrade(_buildingUpgradeType) == nullptr)
        return;
    building->UpgradeBuildingStatForAd(_buildingUpgradeType);
    RefreshAfterUpgrade();
    BuildingUpgradeEvents::SendBuildingUpgradedEvent(_buildingUpgradeType, building->BuildingType(), true);
}

// The new level can change the price and also which button applies, so both parts are refreshed.
void UpgradeBuildingPanel::RefreshAfterUpgrade() {
    RefreshCostAndValue();
    RefreshUpgradeForAdButton();
}

bool UpgradeBuildingPanel::Shows(const UpgradeableBuilding* building,
                                 Enums::BuildingUpgradeType upgradeType) const {
    // The null test matters: a destroyed target and a panel without a building both yield null and
    // would otherwise compare as equal.
    return building != nullptr && _currentUpgradingBuilding.Get() == building &&
           _buildingUpgradeType == upgradeType;
}

}  // namespace orc::game
