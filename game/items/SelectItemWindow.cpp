/*
 * Lists the inventory items that fit one slot and gives the pressed one back to that slot. Opening
 * hides the old rows, remembers the slot, filters the inventory and fills one row per match. Row
 * presses arrive through the signal shared by all rows, and the remembered slot decides where the
 * item goes. The item pointers are needed only while the rows are being filled, since rows keep
 * identifiers.
 */
#include "game/items/SelectItemWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectTransform.h"
#include "game/buildings/KingdomHub.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/FunctionalItemSchema.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemUpgrading.h"
#include "game/items/SelectItemRowUI.h"
#include "game/items/SelectItemSlotUI.h"

namespace orc::game {

void SelectItemWindow::Awake() {
    WindowBehaviour<SelectItemWindow>::Awake();
    // A window that is not the registered instance stays unsubscribed, so it does not react to row
    // presses.
    if (!IsTheInstance())
        return;
    _rowPressed = SelectItemRowUI::OnItemSelected().Connect([this](ItemInstance& item) {
        // Only a choice made in the open list counts; a fading list takes no taps anyway.
        if (IsOpen())
            SelectItem(item);
    });
}

void SelectItemWindow::OnDestroy() {
    // The signal is static and outlives the window, while the handler captures this; it must be
    // cut before the window goes.
    _rowPressed.Disconnect();
    WindowBehaviour<SelectItemWindow>::OnDestroy();
}

bool SelectItemWindow::IsCorrectTypeItem(const ItemInstance& item, Enums::EquippableItemTypes filter) {
    const EquippableItemSchema* schema = item.Equippable();
    // Tests the schema first: an item that is not equippable has none to read a type from.
    return schema != nullptr && PassesFilter(filter, schema->itemType) && ItemUpgrading::CanBeUpgraded(item);
}

bool SelectItemWindow::IsCorrectTypeItem(const ItemInstance& item, Enums::FunctionalItemTypes filter) {
    // A null schema casts to null as well, so an item without one is turned away along with the
    // other kinds.
    const auto* schema = dynamic_cast<const FunctionalItemSchema*>(item.itemSchema);
    return schema != nullptr && PassesFilter(filter, schema->itemType);
}

void SelectItemWindow::ShowWindowWithFilter(Enums::EquippableItemTypes filter, SelectItemSlotUI& slot) {
    ShowFiltered(filter, slot, kEquippableTitle);
}

void SelectItemWindow::ShowWindowWithFilter(Enums::FunctionalItemTypes filter, SelectItemSlotUI& slot) {
    ShowFiltered(filter, slot, kFunctionalTitle);
}

// One body serves both kinds of list: the filter's type selects the matching IsCorrectTypeItem
// overload.
template <typename Filter>
void SelectItemWindow::ShowFiltered(Filter filter, SelectItemSlotUI& slot, const char* title) {
    ShowWindow();
    // ShowItems only switches rows on, so rows left from a longer list have to be hidden first.
    HideItems();
    _currentSelectItemSlot = &slot;
    if (Text* label = _titleText.Get())
        label->SetText(title);
    std::vector<ItemInstance*> filtered;
    const GlobalControl* hub = KingdomHub();
    // Without a hub or an inventory the list stays empty and the window shows its empty line.
    if (const Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory()) {
        for (const auto& item : inventory->Items()) {
            if (item && IsCorrectTypeItem(*item, filter))
                filtered.push_back(item.get());
        }
    }
    ShowItems(filtered);
}

void SelectItemWindow::ShowItems(const std::vector<ItemInstance*>& filteredItems) {
    for (std::size_t i = 0; i < filteredItems.size(); ++i) {
        // Row i shows item i. With 3 rows made and 5 items, rows 0 to 2 are refilled and two are
        // added; an entry whose row is gone is replaced in place, so the indexes still match.
        if (i >= _selectItemRowUIs.size() || !_selectItemRowUIs[i]) {
            SelectItemRowUI* made = MakeRow();
            // When no row can be made the loop ends, and the rows filled so far are still laid
            // out.
            if (made == nullptr)
                break;
            if (i < _selectItemRowUIs.size())
                _selectItemRowUIs[i] = made;
            else
                _selectItemRowUIs.emplace_back(made);
        }
        _selectItemRowUIs[i]->Init(*filteredItems[i]);
    }
    if (Text* empty = _emptyListText.Get()) {
        empty->SetText(kNothingToChoose);
        empty->gameObject().SetActive(filteredItems.empty());
    }
    // Runs once the rows are switched on and before the scroll position is set, because that
    // position is a fraction of the content's height.
    RebuildLayout();
    // The list opens at its first row.
    if (ScrollRect* list = _itemList.Get())
        list->SetVerticalNormalizedPosition(1.0f);
}

void SelectItemWindow::HideItems() {
    for (const auto& row : _selectItemRowUIs) {
        if (SelectItemRowUI* made = row.Get())
            made->gameObject().SetActive(false);
    }
    RebuildLayout();
}

void SelectItemWindow::SelectItem(ItemInstance& item) {
    // The slot notifies its listeners inside this call, so they have reacted before the window
    // closes. If the slot is gone, the window just closes.
    if (SelectItemSlotUI* slot = _currentSelectItemSlot.Get())
        slot->PutItemOnSlot(&item);
    CloseWindow();
}

std::vector<SelectItemRowUI*> SelectItemWindow::ShownRows() const {
    std::vector<SelectItemRowUI*> shown;
    for (const auto& row : _selectItemRowUIs) {
        // Looks at the row's own active flag, the one that Init and HideItems set.
        if (SelectItemRowUI* made = row.Get(); made != nullptr && made->gameObject().ActiveSelf())
            shown.push_back(made);
    }
    return shown;
}

void SelectItemWindow::ScrollToRow(const SelectItemRowUI& row) {
    ScrollRect* list = _itemList.Get();
    RectTransform* content = list == nullptr ? nullptr : list->Content();
    RectTransform* viewport = list == nullptr ? nullptr : list->Viewport();
    if (content == nullptr || viewport == nullptr)
        return;
    const auto rowRect = RectTransform::Of(row.gameObject()).CanvasRect();
    const auto view = viewport->CanvasRect();
    const auto all = content->CanvasRect();
    if (!rowRect || !view || !all)
        return;
    // The height that does not fit in the view. At zero or less there is nothing to scroll, and
    // the division below would have no meaning.
    const float hidden = all->Size().y - view->Size().y;
    if (hidden <= 0)
        return;
    // Where the row's middle sits below the content's top, put in the view's middle.
    const float fromTop = all->max.y - rowRect->Center().y - view->Size().y / 2;
    // Position 1 is the top and 0 the bottom. With content 1000 high, a view of 400 and a row
    // centred 500 below the top, fromTop is 300 and hidden is 600, which gives 0.5.
    list->SetVerticalNormalizedPosition(1.0f - fromTop / hidden);
}

SelectItemRowUI* SelectItemWindow::MakeRow() {
    GameObject* parent = _rowsParent.Get();
    // Without a rows parent the row is made directly under the window.
    GameObject* object = world().templates().Instantiate(
        _selectItemRowTemplate, parent == nullptr ? &transform() : &parent->transform());
    return object == nullptr ? nullptr : object->GetComponent<SelectItemRowUI>();
}

void SelectItemWindow::RebuildLayout() {
    // The rows are stacked before the scroll list refreshes, so that the list works from their new
    // layout.
    if (GameObject* parent = _rowsParent.Get()) {
        if (auto* layout = parent->GetComponent<ListLayout>())
            layout->Rebuild();
    }
    if (ScrollRect* list = _itemList.Get())
        list->Refresh();
}

}  // namespace orc::game
