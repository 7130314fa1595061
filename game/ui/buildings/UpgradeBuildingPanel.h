#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/ResourcesCost.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"

namespace orc::game {

class UpgradeableBuilding;

// One upgrade of the building shown in the upgrade window: the statistic's name, value and the
// price of its next level, with a buy button that is only available while the wallet can pay.
// When remote configuration asks for it, every N-th level is taken by watching an interstitial
// advertisement instead: the buy button then gives way to the advertisement button. An upgrade at
// its last level shows kUpgradeCompleteText in place of the price and neither button.
class UpgradeBuildingPanel : public Component {
public:
    static constexpr const char* kUpgradeCompleteText = "Complete";

    void RefreshPanel(UpgradeableBuilding& building, Enums::BuildingUpgradeType upgradeType);
    void RefreshCostAndValue();
    void SetButtonInteractivity();
    // Advertisement button instead of the buy button exactly at the levels above 0 that are a
    // multiple of the remote factor (when it is above 0).
    void RefreshUpgradeForAdButton();
    static bool IsLevelForAd(int upgradeLevel, int adFactor);

    // Buys the next level with Wood and Stone.
    void UpgradeBuilding();
    // Asks for the interstitial; its close grants the level.
    void TryUpgradeBuildingForAd();
    // The level granted after the advertisement.
    void UpgradeBuildingForAd();

    UpgradeableBuilding* CurrentUpgradingBuilding() const { return _currentUpgradingBuilding.Get(); }
    Enums::BuildingUpgradeType BuildingUpgradeType() const { return _buildingUpgradeType; }
    const ResourcesCost& CurrentCost() const { return _currentCost; }

    // --- Authored parts, set before the panel wakes ----------------------------------------------
    void SetTitleText(Text* label) { _titleText = label; }
    void SetUpgradeValueText(Text* label) { _upgradeValueText = label; }
    void SetUpgradeCostText(Text* label) { _upgradeCostText = label; }
    void SetUpgradeIcon(Image* icon) { _upgradeIcon = icon; }
    void SetBuyUpgradeButton(ButtonWithText* button) { _buyUpgradeButton = button; }
    void SetBuyUpgradeForAdButton(ButtonWithText* button) { _buyUpgradeForAdButton = button; }
    Text* TitleText() const { return _titleText.Get(); }
    Text* UpgradeValueText() const { return _upgradeValueText.Get(); }
    Text* UpgradeCostText() const { return _upgradeCostText.Get(); }
    Image* UpgradeIcon() const { return _upgradeIcon.Get(); }
    ButtonWithText* BuyUpgradeButton() const { return _buyUpgradeButton.Get(); }
    ButtonWithText* BuyUpgradeForAdButton() const { return _buyUpgradeForAdButton.Get(); }

protected:
    void Awake() override;

private:
    // The panel shows this building's upgrade of this type.
    bool Shows(const UpgradeableBuilding* building, Enums::BuildingUpgradeType upgradeType) const;
    bool IsUpgradeComplete() const;
    void RefreshAfterUpgrade();

    Ref<Text> _titleText;
    Ref<Text> _upgradeValueText;
    Ref<Text> _upgradeCostText;
    Ref<Image> _upgradeIcon;
    Ref<ButtonWithText> _buyUpgradeButton;
    Ref<ButtonWithText> _buyUpgradeForAdButton;

    Enums::BuildingUpgradeType _buildingUpgradeType = Enums::BuildingUpgradeType::Strength;
    Ref<UpgradeableBuilding> _currentUpgradingBuilding;
    ResourcesCost _currentCost;
    std::vector<ScopedConnection> _walletConnections;
    ScopedConnection _buyClicked;
    ScopedConnection _buyForAdClicked;
};

}  // namespace orc::game
