#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"

namespace orc::game {

class BuildingManager;

// One buildable type in the build window: its picture, name, Wood and Stone price and the button
// that builds it on the window's slot. The button is only available while the wallet can pay, and
// follows every change of the wallet's Wood and Stone while the row exists.
class NewBuildingRow : public Component {
public:
    // Shows the row for a type at its current price.
    void Init(Enums::BuildingType buildingType);
    void RefreshCost();
    void RefreshButtons();
    // Builds the type on the slot the window was opened for, then closes the window.
    void OnBuild();

    Enums::BuildingType BuildingType() const { return _buildingType; }
    float WoodBuildingCost() const { return _woodBuildingCost; }
    float StoneBuildingCost() const { return _stoneBuildingCost; }

    // --- Authored parts, set before the row wakes ------------------------------------------------
    void SetBuildingIcon(Image* icon) { _buildingIcon = icon; }
    void SetBuildingNameText(Text* label) { _buildingNameText = label; }
    void SetBuildingWoodCostText(Text* label) { _buildingWoodCostText = label; }
    void SetBuildingStoneCostText(Text* label) { _buildingStoneCostText = label; }
    void SetBuildButton(ButtonWithText* button) { _buildButton = button; }
    Image* BuildingIcon() const { return _buildingIcon.Get(); }
    Text* BuildingNameText() const { return _buildingNameText.Get(); }
    Text* BuildingWoodCostText() const { return _buildingWoodCostText.Get(); }
    Text* BuildingStoneCostText() const { return _buildingStoneCostText.Get(); }
    ButtonWithText* BuildButton() const { return _buildButton.Get(); }

protected:
    void Awake() override;

private:
    static BuildingManager* Manager();

    Ref<Image> _buildingIcon;
    Ref<Text> _buildingNameText;
    Ref<Text> _buildingWoodCostText;
    Ref<Text> _buildingStoneCostText;
    Ref<ButtonWithText> _buildButton;

    Enums::BuildingType _buildingType = Enums::BuildingType::Archery;
    float _woodBuildingCost = 0.0f;
    float _stoneBuildingCost = 0.0f;
    std::vector<ScopedConnection> _walletConnections;
    ScopedConnection _buildClicked;
};

}  // namespace orc::game
