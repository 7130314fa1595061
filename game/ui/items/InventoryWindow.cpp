/*
 * Runs the inventory panel around two pieces of state: a counter that picks the unit type shown,
 * and a selection that is a list item, a slot or nothing. RefreshPanel is the full rebuild, used
 * on opening, on stepping and on the ItemEquipped event; it clears the selection and refills
 * totals, slots and rows. A click on a row or slot takes a lighter path, which only unmarks the
 * other rows and slots and updates the equip and unequip buttons. Rows are made on demand and kept
 * for reuse. Buttons and slots have to be set before Awake, which connects them.
 */
#include "game/ui/items/InventoryWindow.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/ui/LayoutGroups.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameTexts.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/progression/UnitManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/items/EquippableItemRowUI.h"
#include "game/ui/items/ItemSlotUI.h"

namespace orc::game {

InventoryWindow* InventoryWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<InventoryWindow>(*world);
}

// The counter may run past both ends and wraps by its magnitude. With three unlocked types, 4
// gives index 1 (4 % 3), -1 also gives index 1, and -3 gives index 0.
Enums::UnitNames InventoryWindow::UnitAtCounter(const std::vector<Enums::UnitNames>& unlockedUnits,
                                                int counter) {
    if (unlockedUnits.empty())
        return Enums::UnitNames::Archer;
    // In 64 bits, so the most negative counter has a magnitude too.
    const long long magnitude = std::llabs(static_cast<long long>(counter));
    return unlockedUnits[static_cast<std::size_t>(magnitude % static_cast<long long>(unlockedUnits.size()))];
}

void InventoryWindow::SetItemSlot(Enums::ItemSlots slot, ItemSlotUI* slotUI) {
    _itemSlots.emplace_back(slot, slotUI);
}

void InventoryWindow::Awake() {
    WindowBehaviour<InventoryWindow>::Awake();
    // A window that isn't the instance stops here, so a duplicate neither listens for events nor
    // answers buttons.
    if (!IsTheInstance())
        return;
    _itemEquipped =
        EventStream::AddListener(Enums::EventTypes::ItemEquipped, this, &InventoryWindow::RefreshPanel);
    RegisterButtons();
    RegisterSlotsCallbacks();
    RefreshUpgradeButton();
}

void InventoryWindow::OnDestroy() {
    // Disconnected before the base teardown, so no ItemEquipped event can reach RefreshPanel on a
    // window that is being taken down.
    _itemEquipped.Disconnect();
    WindowBehaviour<InventoryWindow>::OnDestroy();
}

void InventoryWindow::RegisterButtons() {
    if (Button* next = _nextUnitButton.Get())
        ButtonExtensions::RegisterButton(*next, [this] { NextUnit(); });
    if (Button* previous = _prevUnitButton.Get())
        ButtonExtensions::RegisterButton(*previous, [this] { PreviousUnit(); });
    if (Button* upgrade = _upgradeItemButton.Get())
        ButtonExtensions::RegisterButton(*upgrade, [this] { OpenUpgradeItemWindow(); });
    if (ButtonWithText* equip = _equipButton.Get())
        _equipClicked = equip->OnClickAction.Connect([this] { EquipSelectedItem(); });
    if (Button* unequip = _unequipButton.Get())
        ButtonExtensions::RegisterButton(*unequip, [this] { UnequipSelectedItem(); });
}

void InventoryWindow::RegisterSlotsCallbacks() {
    _slotsClicked.clear();
    for (const auto& [slot, slotUI] : _itemSlots) {
        if (ItemSlotUI* shown = slotUI.Get())
            _slotsClicked.emplace_back(
                shown->OnSlotStateChanged.Connect([this](ItemSlotUI* clicked) { OnSlotClicked(clicked); }));
    }
}

void InventoryWindow::ShowWindow() {
    WindowBehaviour<InventoryWindow>::ShowWindow();
    RefreshPanel();
    AnalyticsEventsManager::SendButtonClickedEvent("show_inventory");
}

Enums::UnitNames InventoryWindow::GetActiveUnit() const {
    // The list is asked for on each call, so the same counter can name another type once more are
    // unlocked: counter 2 gives index 0 of two types, but index 2 of three.
    if (_unlockedUnits)
        return UnitAtCounter(_unlockedUnits(), _currentUnitCounter);
    const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    return UnitAtCounter(cards == nullptr ? std::vector<Enums::UnitNames>{} : cards->GetUnlockedUnits(),
                         _currentUnitCounter);
}

void InventoryWindow::NextUnit() {
    // Stops at the largest int, because going past it would be undefined behaviour in C++.
    if (_currentUnitCounter < std::numeric_limits<int>::max())
        ++_currentUnitCounter;
    RefreshPanel();
}

void InventoryWindow::PreviousUnit() {
    if (_currentUnitCounter > std::numeric_limits<int>::min())
        --_currentUnitCounter;
    RefreshPanel();
}

void InventoryWindow::RefreshPanel() {
    // The selection goes first, since the equip and unequip buttons set up below read it and are
    // hidden when it is empty.
    _currentItemSelected.reset();
    _currentSlotSelected.Reset();

    // Set before whatever depends on the unit: the totals, the slots and later equip and unequip
    // calls use _currentClassShown.
    _currentClassShown = GetActiveUnit();
    if (GameResourcesDatabase::unitClassMapping.Contains(_currentClassShown)) {
        const Enums::CharacterClass itemClass = GameResourcesDatabase::unitClassMapping[_currentClassShown];
        _filterByCharacterClass = itemClass;
        _currentClassItemType = itemClass;
        if (Text* name = _unitNameText.Get())
            name->SetText(Enums::GetEnumName(_currentClassShown));
        if (Text* itemClassText = _unitClassText.Get())
            itemClassText->SetText(Enums::GetEnumName(itemClass));
    }
    SetupEquipButton();
    SetupUnequipButton();

    const Inventory* inventory = ItemViews::PlayerInventory();
    for (const auto& [stat, display] : _statDisplays) {
        const int total =
            inventory == nullptr ? 0 : inventory->GetAllStatModificationsForUnit(_currentClassShown, stat);
        display.Show(std::to_string(total));
    }
    for (const auto& [slot, slotUI] : _itemSlots) {
        if (ItemSlotUI* shown = slotUI.Get())
            PopulateItemSlot(*shown, slot);
    }

    // The rows are hidden before refilling, because Refresh switches back on just those it fills;
    // rows left over from a longer list stay hidden.
    HideAllItemRows();
    std::size_t shownRows = 0;
    if (inventory != nullptr) {
        for (const auto& owned : inventory->Items()) {
            const EquippableItemSchema* schema = owned->Equippable();
            if (schema == nullptr)
                continue;
            if (_filterByCharacterClass && schema->characterClass != *_filterByCharacterClass)
                continue;
            // shownRows counts only items that pass both filters, so rows fill without gaps: if
            // the first, third and fourth owned items match, they take rows 0, 1 and 2.
            EquippableItemRowUI* row = RowAt(shownRows);
            if (row == nullptr)
                break;
            row->Refresh(*owned);
            ++shownRows;
        }
    }
    if (GameObject* empty = _emptyListText.Get())
        empty->SetActive(shownRows == 0);
    RefreshUpgradeButton();
    RebuildListLayout();
}

EquippableItemRowUI* InventoryWindow::RowAt(std::size_t index) {
    // Destroyed rows leave null references; removing them first keeps an index from landing on
    // one.
    std::erase_if(_equippableItemRowUIs, [](const Ref<EquippableItemRowUI>& row) { return !row; });
    if (index < _equippableItemRowUIs.size())
        return _equippableItemRowUIs[index].Get();
    // RefreshPanel asks for indexes from 0 upward, so an index past the end means the next new
    // row, which is appended. Without a parent the row goes under the window itself.
    GameObject* parent = _itemRowsParent.Get();
    GameObject* made = world().templates().Instantiate(
        _equippableItemRowUITemplate, parent == nullptr ? &transform() : &parent->transform());
    auto* row = made == nullptr ? nullptr : made->GetComponent<EquippableItemRowUI>();
    if (row == nullptr)
        return nullptr;
    // The callback is connected once, when the row is made; later reuse through Refresh leaves it
    // in place.
    row->RegisterItemCallback([this](const ItemInstance* item) { OnItemClicked(item); });
    _equippableItemRowUIs.emplace_back(row);
    return row;
}

void InventoryWindow::RebuildListLayout() {
    GameObject* parent = _itemRowsParent.Get();
    if (parent == nullptr)
        return;
    if (auto* list = parent->GetComponent<ListLayout>())
        list->Rebuild();
    if (ScrollRect* scroll = _scroll.Get())
        scroll->Refresh();
}

void InventoryWindow::OnItemClicked(const ItemInstance* item) {
    // The identifier is kept rather than the pointer, so later calls look the item up again and
    // get null if it is no longer owned.
    _currentItemSelected = item == nullptr ? std::nullopt : std::optional<Uuid>(item->GetItemID());
    // An item and a slot are not selected together: each kind of click clears the other kind
    // before the refreshes, which then unmark it and hide its button.
    _currentSlotSelected.Reset();
    RefreshItemsTiles();
    RefreshItemSlots();
}

void InventoryWindow::OnSlotClicked(ItemSlotUI* slotUI) {
    _currentItemSelected.reset();
    _currentSlotSelected = slotUI;
    RefreshItemSlots();
    RefreshItemsTiles();
}

void InventoryWindow::RefreshItemsTiles() {
    // With nothing selected, IsSelectedItem is false for every row, so all of them are unmarked.
    // UnselectItem emits nothing, so this doesn't come back into OnItemClicked.
    const ItemInstance* selected = CurrentItemSelected();
    for (const auto& row : _equippableItemRowUIs) {
        if (EquippableItemRowUI* shown = row.Get(); shown != nullptr && !shown->IsSelectedItem(selected))
            shown->UnselectItem();
    }
    SetupEquipButton();
}

void InventoryWindow::RefreshItemSlots() {
    const ItemSlotUI* selected = _currentSlotSelected.Get();
    for (const auto& [slot, slotUI] : _itemSlots) {
        if (ItemSlotUI* shown = slotUI.Get(); shown != nullptr && shown != selected)
            shown->UnselectSlot();
    }
    SetupUnequipButton();
}

void InventoryWindow::SetupEquipButton() {
    ButtonWithText* button = _equipButton.Get();
    if (button == nullptr)
        return;
    const ItemInstance* item = CurrentItemSelected();
    const Inventory* inventory = ItemViews::PlayerInventory();
    if (item == nullptr || inventory == nullptr) {
        button->gameObject().SetActive(false);
        return;
    }
    // Three cases: an item worn by nobody shows the equip text on an enabled button; one worn by
    // another type shows the other text with the button disabled; one worn by the type shown hides
    // the button.
    const bool worn = inventory->IsEquipped(*item);
    const bool wornHere = inventory->IsEquippedBy(*item, _currentClassShown);
    button->SetButtonText(
        std::string(worn && !wornHere ? GameTexts::EQUIPPED_BY_OTHER_CHARACTER : GameTexts::EQUIP_BUTTON));
    button->gameObject().SetActive(!(worn && wornHere));
    button->RefreshButtonState(!worn && !wornHere);
}

void InventoryWindow::SetupUnequipButton() {
    Button* button = _unequipButton.Get();
    if (button == nullptr)
        return;
    const ItemSlotUI* slot = _currentSlotSelected.Get();
    button->gameObject().SetActive(slot != nullptr && slot->CurrentItem() != nullptr);
}

void InventoryWindow::EquipSelectedItem() {
    Inventory* inventory = ItemViews::PlayerInventory();
    const ItemInstance* item = CurrentItemSelected();
    // The button is only pressable for an item nobody wears; a press that slips through (a stale
    // selection) must not put one item on two unit types.
    if (inventory == nullptr || item == nullptr || inventory->IsEquipped(*item))
        return;
    inventory->EquipItem(_currentClassShown, *item);
    AnalyticsEventsManager::SendButtonClickedEvent("equip_item");
}

void InventoryWindow::UnequipSelectedItem() {
    Inventory* inventory = ItemViews::PlayerInventory();
    ItemSlotUI* slot = _currentSlotSelected.Get();
    if (inventory == nullptr || slot == nullptr)
        return;
    // The slot gives up its item first and returns it, since the inventory needs the instance to
    // take it off the unit shown. A null result means the slot was empty or its item is no longer
    // owned, and then the inventory is left alone.
    const ItemInstance* item = slot->UnequipItem();
    if (item == nullptr)
        return;
    inventory->UnequipItem(_currentClassShown, *item);
    AnalyticsEventsManager::SendButtonClickedEvent("unequip_item");
}

void InventoryWindow::PopulateItemSlot(ItemSlotUI& slotUI, Enums::ItemSlots slot) {
    const Inventory* inventory = ItemViews::PlayerInventory();
    const ItemInstance* worn =
        inventory == nullptr ? nullptr : inventory->GetEquippedItem(_currentClassShown, slot);
    if (worn != nullptr)
        slotUI.InitSlotUI(*worn);
    else
        slotUI.HideSlotUI();
}

void InventoryWindow::HideAllItemRows() {
    // Rows are hidden, not destroyed, so RowAt can hand them out again by index.
    for (const auto& row : _equippableItemRowUIs) {
        if (EquippableItemRowUI* shown = row.Get()) {
            shown->UnselectItem();
            shown->gameObject().SetActive(false);
        }
    }
}

void InventoryWindow::OpenUpgradeItemWindow() {
    if (_openUpgradeItemWindow)
        _openUpgradeItemWindow();
}

void InventoryWindow::SetUpgradeItemWindowOpener(std::function<void()> open) {
    _openUpgradeItemWindow = std::move(open);
    // The opener can arrive before or after Awake; both refresh the button, so the order doesn't
    // matter.
    RefreshUpgradeButton();
}

void InventoryWindow::RefreshUpgradeButton() {
    if (Button* upgrade = _upgradeItemButton.Get())
        upgrade->gameObject().SetActive(static_cast<bool>(_openUpgradeItemWindow));
}

const ItemInstance* InventoryWindow::CurrentItemSelected() const {
    return ItemViews::FindOwned(_currentItemSelected);
}

std::vector<EquippableItemRowUI*> InventoryWindow::ShownItemRows() const {
    std::vector<EquippableItemRowUI*> shown;
    for (const auto& row : _equippableItemRowUIs) {
        // The active flag tells used rows from spare ones, as HideAllItemRows clears it and
        // Refresh sets it.
        if (EquippableItemRowUI* made = row.Get(); made != nullptr && made->gameObject().ActiveSelf())
            shown.push_back(made);
    }
    return shown;
}

ItemSlotUI* InventoryWindow::SlotUI(Enums::ItemSlots slot) const {
    for (const auto& [shown, slotUI] : _itemSlots) {
        if (shown == slot)
            return slotUI.Get();
    }
    return nullptr;
}

Text* InventoryWindow::StatValueText(Enums::UnitStatTypes stat) const {
    for (const auto& [shown, display] : _statDisplays) {
        if (shown == stat)
            return display.statValueText.Get();
    }
    return nullptr;
}

}  // namespace orc::game
