/*
 * Shows the name, the upgrades and the sell price of one building at a time, and sells that
 * building once the player confirms. ShowWindow stores the building, hides the panels made so far,
 * then reuses or makes a panel for the building's upgrade types and refreshes it. The sell button
 * leads to TryToSellBuilding, which gives a popup an action that returns to SellBuilding only
 * while the window still refers to the same building. Building, panels and labels are looked up
 * again at each use, and a missing one is skipped or ends the step early.
 */
#include "game/ui/buildings/UpgradeBuildingWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroups.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameTexts.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/Message.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/buildings/BuildingTexts.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/buildings/UpgradeBuildingPanel.h"

namespace orc::game {

UpgradeBuildingWindow* UpgradeBuildingWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<UpgradeBuildingWindow>(*world);
}

void UpgradeBuildingWindow::Awake() {
    WindowBehaviour<UpgradeBuildingWindow>::Awake();
    // A window that is not the instance connects no handler to its sell button.
    if (!IsTheInstance())
        return;
    // The handler holds a plain `this`, so the connection lives in a member and must not outlast
    // the window.
    if (ButtonWithText* sell = _sellBuildingButton.Get())
        _sellClicked = sell->OnClickAction.Connect([this] { TryToSellBuilding(); });
}

void UpgradeBuildingWindow::ShowWindow(UpgradeableBuilding& building) {
    // Checked before anything changes, so the window keeps showing what it showed before.
    if (building.gameObject().IsDestroyRequested())
        return;
    // Stored before the window opens, so ShownBuilding() already gives the new building while the
    // base ShowWindow runs.
    _upgradeableBuilding = &building;
    ShowWindow();
    // Hides every panel first; otherwise those for upgrades this building lacks would stay from
    // the building shown before.
    for (const auto& [type, panel] : _upgradeBuildingPanels) {
        if (UpgradeBuildingPanel* made = panel.Get())
            made->gameObject().SetActive(false);
    }
    int order = 0;
    for (const Enums::BuildingUpgradeType type : building.BuildingUpgradeTypes()) {
        UpgradeBuildingPanel* panel = GetPanel(type);
        if (panel == nullptr) {
            panel = MakePanel();
            // Without a panel the loop ends, but the layout, the name and the price below are
            // still brought up to date.
            if (panel == nullptr)
                break;
            // GetPanel stops at the first entry of a type, even one whose panel is gone. Left in
            // the list, that entry would mask the new panel and another would be made at every
            // showing.
            std::erase_if(_upgradeBuildingPanels, [type](const auto& entry) { return entry.first == type; });
            _upgradeBuildingPanels.emplace_back(type, panel);
        }
        // Panels are shared between buildings with different upgrade sets; keep this one's order.
        panel->transform().SetSiblingIndex(order++);
        panel->RefreshPanel(building, type);
    }
    // The layout is rebuilt last, when the order and content of the panels are settled.
    if (GameObject* parent = _panelsParent.Get()) {
        if (auto* layout = parent->GetComponent<ListLayout>())
            layout->Rebuild();
    }
    if (Text* name = _buildingNameText.Get())
        name->SetText(BuildingTexts::BuildingName(building.BuildingType()));
    if (Text* refund = _sellBuildingCostText.Get())
        refund->SetText(BuildingTexts::SellPriceText(building.GetSellPrice()));
}

UpgradeBuildingPanel* UpgradeBuildingWindow::GetPanel(Enums::BuildingUpgradeType upgradeType) const {
    for (const auto& [type, panel] : _upgradeBuildingPanels) {
        if (type == upgradeType)
            return panel.Get();
    }
    return nullptr;
}

UpgradeBuildingPanel* UpgradeBuildingWindow::MakePanel() {
    GameObject* parent = _panelsParent.Get();
    // With no list set, the panel is made directly under the window.
    GameObject* object = world().templates().Instantiate(
        _upgradeBuildingPanelTemplate, parent == nullptr ? &transform() : &parent->transform());
    return object == nullptr ? nullptr : object->GetComponent<UpgradeBuildingPanel>();
}

void UpgradeBuildingWindow::TryToSellBuilding() {
    UpgradeableBuilding* building = _upgradeableBuilding.Get();
    // No building and a building without a price both come out as an empty refund and end here
    // without a popup.
    const auto refund = building == nullptr ? std::nullopt : building->GetSellPrice();
    if (!refund)
        return;
    YesNoPopupWindow* popup = FindSceneWindow<YesNoPopupWindow>(world());
    if (popup == nullptr)
        return;
    Message message;
    message.MessageTitle = std::string(GameTexts::ARE_YOU_SURE_TEXT);
    message.MessageBody = GameTexts::GetSellBuildingPopupBodyText(static_cast<float>(refund->wood),
                                                                  static_cast<float>(refund->stone));
    message.ConfirmButtonText = kSellConfirmText;
    message.DeclineButtonText = std::string(GameTexts::CANCEL_BUTTON);
    // The answer concerns the building asked about, whatever the window shows by then.
    Ref<UpgradeBuildingWindow> window(this);
    Ref<UpgradeableBuilding> asked(building);
    message.OnPopupConfirmAction = [window, asked] {
        // The check on `asked` is needed besides the comparison: if the building is gone and the
        // window shows none, both sides are null and would compare equal.
        UpgradeBuildingWindow* shown = window.Get();
        if (shown != nullptr && asked.Get() != nullptr && shown->ShownBuilding() == asked.Get())
            shown->SellBuilding();
    };
    popup->ShowPopup(std::move(message));
}

void UpgradeBuildingWindow::SellBuilding() {
    UpgradeableBuilding* building = _upgradeableBuilding.Get();
    // The price is asked for again, because the building may have changed while the popup was open
    // and this method can also be called directly.
    if (building == nullptr || !building->GetSellPrice())
        return;
    AnalyticsEventsManager::SendButtonClickedEvent("sell_building");
    building->SellBuilding();
    // With the reference cleared, a second call ends at the null check above.
    _upgradeableBuilding.Reset();
    CloseWindow();
}

}  // namespace orc::game
