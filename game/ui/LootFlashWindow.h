#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/items/ItemInstance.h"
#include "game/items/LootCards.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class LootItemUI;

// The short popup that lists what an opened chest gave: one line per item ("Short Bow (+2)", or
// the name alone for an upgrade material) and per unit type's cards ("Archer x3"). It closes by
// itself two seconds after the last chest; a second chest meanwhile replaces the list and starts
// the two seconds again. It never takes a tap.
class LootFlashWindow : public WindowBehaviour<LootFlashWindow> {
public:
    static constexpr float kDefaultCloseWindowInterval = 2.0f;

    // The window of the scene, or absent when the scene has none (no window is made for it).
    static LootFlashWindow* FindInScene();

    void FlashItemsAndCards(const std::vector<ItemInstance>& items, const CardCounts& cards);
    // "Short Bow (+2)" for an item a unit can wear, the name alone for any other.
    static std::string DescribeItem(const ItemInstance& item);
    // "Archer x3".
    static std::string DescribeCards(Enums::UnitNames unit, int count);

    // The lines made so far, shown or not, in list order.
    const std::vector<Ref<LootItemUI>>& Rows() const { return _lootItemUIs; }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetLootItemUITemplate(TemplateRef rowTemplate) { _lootItemUITemplate = std::move(rowTemplate); }
    // The list the lines are made in (a ListLayout there stacks the shown ones).
    void SetRowsParent(GameObject* parent) { _rowsParent = parent; }
    void SetCloseWindowInterval(float seconds) { _closeWindowInterval = seconds; }

private:
    void PopulateOneCell(const std::string& icon, const std::string& desc, std::size_t index,
                         const std::string& frame = {});
    void ShowFlash();
    Routine CloseAfterInterval();

    TemplateRef _lootItemUITemplate;
    Ref<GameObject> _rowsParent;
    std::vector<Ref<LootItemUI>> _lootItemUIs;
    float _closeWindowInterval = kDefaultCloseWindowInterval;
    RoutineHandle _pendingClose;
};

}  // namespace orc::game
