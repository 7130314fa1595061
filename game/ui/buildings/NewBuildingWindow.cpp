/*
 * Opens the build list for one empty slot and keeps a pool of rows for it. ShowWindow opens the
 * window, has InitRows match the rows to the building types available for the unlocked units, and
 * remembers the slot. A row's build button reads that slot back and finishes through
 * DestroyBuildingSlotAndCloseWindow, which forgets it again.
 */
#include "game/ui/buildings/NewBuildingWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroups.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/KingdomHub.h"
#include "game/progression/UnitManager.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

NewBuildingWindow* NewBuildingWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<NewBuildingWindow>(*world);
}

std::vector<Enums::UnitNames> NewBuildingWindow::NewGameUnlockedUnits() {
    return {Enums::UnitNames::Swordsman};
}

std::vector<Enums::UnitNames> NewBuildingWindow::UnlockedUnits() {
    if (!UnitManager::HasInstance())
        return NewGameUnlockedUnits();
    const UnitManager* cards = UnitManager::Instance();
    return cards == nullptr ? NewGameUnlockedUnits() : cards->GetUnlockedUnits();
}

void NewBuildingWindow::ShowWindow(GameObject& buildingSlot) {
    // A slot already being replaced by a building has nothing left to build on.
    if (buildingSlot.IsDestroyRequested())
        return;
    ShowWindow();
    InitRows();
    RefreshAllCosts();
    _currentBuildingSlot = &buildingSlot;
}

void NewBuildingWindow::InitRows() {
    // Hiding the whole pool first is what keeps surplus rows out of sight: with three rows made
    // and two types available, Init reactivates the first two and the third stays hidden.
    for (const auto& row : _newBuildingRows) {
        if (NewBuildingRow* shown = row.Get())
            shown->gameObject().SetActive(false);
    }
    GlobalControl* hub = KingdomHub();
    const BuildingManager* manager = hub == nullptr ? nullptr : hub->GetBuildingManager();
    if (manager == nullptr)
        return;
    const std::vector<Enums::UnitNames> unlocked = _unlockedUnits ? _unlockedUnits() : UnlockedUnits();
    const std::vector<Enums::BuildingType> types = manager->GetAllAvailableBuildings(unlocked);
    for (std::size_t i = 0; i < types.size(); ++i) {
        // A row is made when the pool is too short or when the one at this index no longer exists;
        // the replacement takes the same index, so list order matches the order of types.
        if (i >= _newBuildingRows.size() || !_newBuildingRows[i]) {
            NewBuildingRow* made = MakeRow();
            // Without a usable row the rest of the list is given up, which also keeps the Init
            // call below from reaching a null row.
            if (made == nullptr)
                break;
            if (i < _newBuildingRows.size())
                _newBuildingRows[i] = made;
            else
                _newBuildingRows.emplace_back(made);
        }
        _newBuildingRows[i]->Init(types[i]);
    }
    // The layout runs last, after the rows have their final visibility.
    if (GameObject* parent = _rowsParent.Get()) {
        if (auto* layout = parent->GetComponent<ListLayout>())
            layout->Rebuild();
    }
}

NewBuildingRow* NewBuildingWindow::MakeRow() {
    GameObject* parent = _rowsParent.Get();
    // Without a rows parent, new rows are placed directly under the window.
    GameObject* object = world().templates().Instantiate(
        _newBuildingRowTemplate, parent == nullptr ? &transform() : &parent->transform());
    return object == nullptr ? nullptr : object->GetComponent<NewBuildingRow>();
}

void NewBuildingWindow::RefreshAllCosts() {
    for (const auto& row : _newBuildingRows) {
        if (NewBuildingRow* made = row.Get())
            made->RefreshCost();
    }
}

void NewBuildingWindow::DestroyBuildingSlotAndCloseWindow() {
    // The slot may already be gone or on its way out after the build, so destruction is requested
    // only if it is still pending nowhere.
    if (GameObject* slot = _currentBuildingSlot.Get()) {
        if (!slot->IsDestroyRequested())
            world().Destroy(*slot);
    }
    _currentBuildingSlot.Reset();
    CloseWindow();
}

}  // namespace orc::game
