#pragma once

#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class UpgradeableBuilding;
class UpgradeBuildingPanel;

// The upgrade window, opened by tapping a building: its name, one panel per upgrade of the
// building (made from the panel template the first time a type is shown) and a sell button with
// the refund, which asks for confirmation before the building is demolished.
class UpgradeBuildingWindow : public WindowBehaviour<UpgradeBuildingWindow> {
public:
    static constexpr const char* kSellConfirmText = "Confirm";

    using WindowBehaviour<UpgradeBuildingWindow>::ShowWindow;

    // The window of the scene, or absent when the scene has none (no window is made for it).
    static UpgradeBuildingWindow* FindInScene();

    void ShowWindow(UpgradeableBuilding& building);
    // Asks whether to demolish the building; a building that cannot be sold is not asked about.
    void TryToSellBuilding();
    void SellBuilding();

    UpgradeableBuilding* ShownBuilding() const { return _upgradeableBuilding.Get(); }
    // The panel made for an upgrade type; absent until a building with it was shown.
    UpgradeBuildingPanel* GetPanel(Enums::BuildingUpgradeType upgradeType) const;

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetUpgradeBuildingPanelTemplate(TemplateRef panelTemplate) {
        _upgradeBuildingPanelTemplate = std::move(panelTemplate);
    }
    // The list the panels are made in (a ListLayout there stacks the shown ones).
    void SetPanelsParent(GameObject* parent) { _panelsParent = parent; }
    void SetBuildingNameText(Text* label) { _buildingNameText = label; }
    void SetSellBuildingCostText(Text* label) { _sellBuildingCostText = label; }
    void SetSellBuildingButton(ButtonWithText* button) { _sellBuildingButton = button; }
    Text* BuildingNameText() const { return _buildingNameText.Get(); }
    Text* SellBuildingCostText() const { return _sellBuildingCostText.Get(); }
    ButtonWithText* SellBuildingButton() const { return _sellBuildingButton.Get(); }

protected:
    void Awake() override;

private:
    UpgradeBuildingPanel* MakePanel();

    TemplateRef _upgradeBuildingPanelTemplate;
    Ref<GameObject> _panelsParent;
    Ref<Text> _buildingNameText;
    Ref<Text> _sellBuildingCostText;
    Ref<ButtonWithText> _sellBuildingButton;

    std::vector<std::pair<Enums::BuildingUpgradeType, Ref<UpgradeBuildingPanel>>> _upgradeBuildingPanels;
    Ref<UpgradeableBuilding> _upgradeableBuilding;
    ScopedConnection _sellClicked;
};

}  // namespace orc::game
