#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class NewBuildingRow;

// The build window, opened by tapping an empty slot: one row per building type the player has
// unlocked, each with its price and a build button for that slot. Rows are made from the row
// template the first time they are needed and reused afterwards.
class NewBuildingWindow : public WindowBehaviour<NewBuildingWindow> {
public:
    using UnlockedUnitsSource = std::function<std::vector<Enums::UnitNames>()>;
    using WindowBehaviour<NewBuildingWindow>::ShowWindow;

    // The window of the scene, or absent when the scene has none (no window is made for it).
    static NewBuildingWindow* FindInScene();

    // Opens the window for an empty-slot object and lists what can be built there now.
    void ShowWindow(GameObject& buildingSlot);
    // One row per available building type, in the order the unit types are unlocked; rows left
    // over from earlier openings stay hidden.
    void InitRows();
    void RefreshAllCosts();
    // After a build: the empty-slot object goes and the window closes.
    void DestroyBuildingSlotAndCloseWindow();

    GameObject* CurrentBuildingSlot() const { return _currentBuildingSlot.Get(); }
    // Every row made so far, shown or not, in list order.
    const std::vector<Ref<NewBuildingRow>>& Rows() const { return _newBuildingRows; }

    // Where the unlocked unit types come from, highest first: the unit cards unless set.
    void SetUnlockedUnitsSource(UnlockedUnitsSource source) { _unlockedUnits = std::move(source); }
    // A new game's list: the Swordsman only.
    static std::vector<Enums::UnitNames> NewGameUnlockedUnits();
    // The unit cards' unlocked types; a new game's list in a scene without unit cards.
    static std::vector<Enums::UnitNames> UnlockedUnits();

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetNewBuildingRowTemplate(TemplateRef rowTemplate) {
        _newBuildingRowTemplate = std::move(rowTemplate);
    }
    // The list the rows are made in (a ListLayout there stacks the shown ones).
    void SetRowsParent(GameObject* parent) { _rowsParent = parent; }

private:
    NewBuildingRow* MakeRow();

    TemplateRef _newBuildingRowTemplate;
    Ref<GameObject> _rowsParent;
    std::vector<Ref<NewBuildingRow>> _newBuildingRows;
    Ref<GameObject> _currentBuildingSlot;
    UnlockedUnitsSource _unlockedUnits;
};

}  // namespace orc::game
