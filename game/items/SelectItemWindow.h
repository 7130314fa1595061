#pragma once

#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class ItemInstance;
class SelectItemRowUI;
class SelectItemSlotUI;

// The list of owned items that may go into one place of the upgrade window, in inventory order.
// Pressing a row puts its item on that place and closes the list. Rows are made from the row
// template when first needed and reused; rows beyond the list stay hidden.
class SelectItemWindow : public WindowBehaviour<SelectItemWindow> {
public:
    using WindowBehaviour<SelectItemWindow>::ShowWindow;

    static constexpr const char* kEquippableTitle = "Choose an item";
    static constexpr const char* kFunctionalTitle = "Choose a material";
    static constexpr const char* kNothingToChoose = "You have none of these yet.";

    // Opens the list for `slot`: equippable items of the filter's kinds that can still be upgraded
    // (worn ones too), or materials of the filter's kinds.
    void ShowWindowWithFilter(Enums::EquippableItemTypes filter, SelectItemSlotUI& slot);
    void ShowWindowWithFilter(Enums::FunctionalItemTypes filter, SelectItemSlotUI& slot);
    static bool IsCorrectTypeItem(const ItemInstance& item, Enums::EquippableItemTypes filter);
    static bool IsCorrectTypeItem(const ItemInstance& item, Enums::FunctionalItemTypes filter);

    void ShowItems(const std::vector<ItemInstance*>& filteredItems);
    void HideItems();
    // Puts `item` on the slot the list was opened for and closes the list.
    void SelectItem(ItemInstance& item);

    SelectItemSlotUI* CurrentSelectItemSlot() const { return _currentSelectItemSlot.Get(); }
    // Every row made so far, shown or not, in list order.
    const std::vector<Ref<SelectItemRowUI>>& Rows() const { return _selectItemRowUIs; }
    std::vector<SelectItemRowUI*> ShownRows() const;
    // Scrolls the list so that `row` is in view, as a player's drag would.
    void ScrollToRow(const SelectItemRowUI& row);

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetSelectItemRowTemplate(TemplateRef rowTemplate) {
        _selectItemRowTemplate = std::move(rowTemplate);
    }
    void SetItemList(ScrollRect* list) { _itemList = list; }
    // Where the rows are made (a ListLayout there stacks the shown ones).
    void SetRowsParent(GameObject* parent) { _rowsParent = parent; }
    // Optional: the title, set per kind of list, and the line shown when nothing fits.
    void SetTitleText(Text* label) { _titleText = label; }
    void SetEmptyListText(Text* label) { _emptyListText = label; }
    ScrollRect* ItemList() const { return _itemList.Get(); }
    Text* TitleText() const { return _titleText.Get(); }
    Text* EmptyListText() const { return _emptyListText.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <typename Filter>
    void ShowFiltered(Filter filter, SelectItemSlotUI& slot, const char* title);
    SelectItemRowUI* MakeRow();
    void RebuildLayout();

    TemplateRef _selectItemRowTemplate;
    Ref<ScrollRect> _itemList;
    Ref<GameObject> _rowsParent;
    Ref<Text> _titleText;
    Ref<Text> _emptyListText;
    std::vector<Ref<SelectItemRowUI>> _selectItemRowUIs;
    Ref<SelectItemSlotUI> _currentSelectItemSlot;
    ScopedConnection _rowPressed;
};

}  // namespace orc::game
