/*
 * Fills one row of the build list and carries out its build button. Awake connects the button and
 * the Wood and Stone amounts, Init binds the row to a building type, and RefreshCost reads the
 * price and passes on to RefreshButtons. OnBuild takes the slot from the enclosing window, builds
 * on it and has the window close. Prices and affordability come from the BuildingManager, looked
 * up afresh on each use.
 */
#include "game/ui/buildings/NewBuildingRow.h"

#include "engine/core/GameObject.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/buildings/BuildingTexts.h"
#include "game/ui/buildings/NewBuildingWindow.h"

namespace orc::game {

BuildingManager* NewBuildingRow::Manager() {
    GlobalControl* hub = KingdomHub();
    return hub == nullptr ? nullptr : hub->GetBuildingManager();
}

void NewBuildingRow::Awake() {
    if (GlobalControl* hub = KingdomHub()) {
        for (const auto type : {Enums::ResourceType::Wood, Enums::ResourceType::Stone}) {
            if (GameResource* resource = hub->GetGameResource(type))
                _walletConnections.emplace_back(
                    resource->OnResourceAmountChanged.Connect([this](GameResource&) { RefreshButtons(); }));
        }
    }
    if (ButtonWithText* button = _buildButton.Get())
        _buildClicked = button->OnClickAction.Connect([this] { OnBuild(); });
}

// The type is stored first because RefreshCost reads it, and the object is activated last, once
// its contents are filled in.
void NewBuildingRow::Init(Enums::BuildingType buildingType) {
    _buildingType = buildingType;
    if (Image* icon = _buildingIcon.Get()) {
        const BuildingManager* manager = Manager();
        const BuildingVisualData* visual =
            manager == nullptr ? nullptr : manager->GetVisualData(buildingType);
        icon->SetSprite(visual == nullptr ? std::string() : visual->icon);
    }
    if (Text* name = _buildingNameText.Get())
        name->SetText(BuildingTexts::BuildingName(buildingType));
    RefreshCost();
    gameObject().SetActive(true);
}

// A type without a known cost, or a missing manager, gives prices of 0; without a manager the
// button is also disabled, so the zero price can't be used to build.
void NewBuildingRow::RefreshCost() {
    const BuildingManager* manager = Manager();
    const auto cost = manager == nullptr ? std::nullopt : manager->GetBuildingResourcesCost(_buildingType);
    _woodBuildingCost = cost ? static_cast<float>(cost->wood) : 0.0f;
    _stoneBuildingCost = cost ? static_cast<float>(cost->stone) : 0.0f;
    if (Text* wood = _buildingWoodCostText.Get())
        wood->SetText(BuildingTexts::RowPriceText(Enums::ResourceType::Wood, _woodBuildingCost));
    if (Text* stone = _buildingStoneCostText.Get())
        stone->SetText(BuildingTexts::RowPriceText(Enums::ResourceType::Stone, _stoneBuildingCost));
    RefreshButtons();
}

void NewBuildingRow::RefreshButtons() {
    const BuildingManager* manager = Manager();
    if (ButtonWithText* button = _buildButton.Get())
        button->RefreshButtonState(manager != nullptr && manager->CanBuildNewBuilding(_buildingType));
}

// Affordability is checked again here rather than relying on the state the button was last given.
void NewBuildingRow::OnBuild() {
    BuildingManager* manager = Manager();
    if (manager == nullptr || !manager->CanBuildNewBuilding(_buildingType))
        return;
    // The row holds no slot of its own: it must sit below a NewBuildingWindow in the hierarchy,
    // otherwise the click does nothing.
    NewBuildingWindow* window = gameObject().GetComponentInParent<NewBuildingWindow>();
    GameObject* slotObject = window == nullptr ? nullptr : window->CurrentBuildingSlot();
    NewBuildingSlot* emptySlot =
        slotObject == nullptr ? nullptr : slotObject->GetComponent<NewBuildingSlot>();
    if (emptySlot == nullptr)
        return;
    // Pays, places the building on the slot and removes the empty-slot object; nothing is paid
    // when the building could not be placed.
    if (emptySlot->Build(_buildingType) == nullptr)
        return;
    RefreshCost();
    AnalyticsEventsManager::SendButtonClickedEvent("build_building");
    // The window can't be null here, since without one emptySlot would be null and the method
    // would have returned. This call clears the window's slot, so it has to follow Build.
    window->DestroyBuildingSlotAndCloseWindow();
    TutorialManager::TryToAdvanceFrom(Enums::TutorialStep::PresStep3ClickSawmillOrQuarry);
}

}  // namespace orc::game
