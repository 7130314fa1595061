#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/core/Uuid.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"
#include "game/ui/items/ItemViews.h"

namespace orc::game {

class EquippableItemRowUI;
class ItemInstance;
class ItemSlotUI;

// The inventory window: one unlocked unit type at a time, with its class, the Health and Strength
// its worn items add, its eight equipment slots and the owned items of its class. Selecting an item
// in the list offers to equip it; selecting a filled slot offers to take its item off. Previous and
// next step through the unlocked types; the upgrade button opens the item upgrade window.
class InventoryWindow : public WindowBehaviour<InventoryWindow> {
public:
    using WindowBehaviour<InventoryWindow>::ShowWindow;
    using UnlockedUnitsSource = std::function<std::vector<Enums::UnitNames>()>;

    // The window of the scene, or absent when the scene has none.
    static InventoryWindow* FindInScene();
    // The unlocked type the counter stands on: |counter| modulo their number, so stepping back from
    // the first type shows the second; Archer when none is unlocked.
    static Enums::UnitNames UnitAtCounter(const std::vector<Enums::UnitNames>& unlockedUnits, int counter);

    void ShowWindow() override;
    // Rebuilds everything from the inventory and clears the selection; the upgrade window calls it
    // when it closes.
    void RefreshPanel();
    Enums::UnitNames GetActiveUnit() const;
    void NextUnit();
    void PreviousUnit();
    // A row was selected (the item) or let go (null).
    void OnItemClicked(const ItemInstance* item);
    // A slot was selected, or let go (null).
    void OnSlotClicked(ItemSlotUI* slotUI);
    void RefreshItemsTiles();
    void RefreshItemSlots();
    void SetupEquipButton();
    void SetupUnequipButton();
    void EquipSelectedItem();
    void UnequipSelectedItem();
    void PopulateItemSlot(ItemSlotUI& slotUI, Enums::ItemSlots slot);
    void HideAllItemRows();
    void OpenUpgradeItemWindow();

    // What the upgrade button opens. The button shows only once something is set (the item upgrade
    // window sets itself when it wakes); an empty function hides it again.
    void SetUpgradeItemWindowOpener(std::function<void()> open);
    // The unit types to step through; the unit cards' unlocked types unless set.
    void SetUnlockedUnitsSource(UnlockedUnitsSource source) { _unlockedUnits = std::move(source); }

    Enums::UnitNames CurrentClassShown() const { return _currentClassShown; }
    Enums::CharacterClass CurrentClassItemType() const { return _currentClassItemType; }
    std::optional<Enums::CharacterClass> FilterByCharacterClass() const { return _filterByCharacterClass; }
    int CurrentUnitCounter() const { return _currentUnitCounter; }
    const ItemInstance* CurrentItemSelected() const;
    ItemSlotUI* CurrentSlotSelected() const { return _currentSlotSelected.Get(); }
    // The rows made so far; the shown ones list the class's items in inventory order.
    const std::vector<Ref<EquippableItemRowUI>>& ItemRows() const { return _equippableItemRowUIs; }
    // The shown rows, in order.
    std::vector<EquippableItemRowUI*> ShownItemRows() const;
    ItemSlotUI* SlotUI(Enums::ItemSlots slot) const;
    // The value label of a total; absent for a stat without a display.
    Text* StatValueText(Enums::UnitStatTypes stat) const;

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetEquippableItemRowUITemplate(TemplateRef rowTemplate) {
        _equippableItemRowUITemplate = rowTemplate;
    }
    // Where the rows are made (a ListLayout there stacks them), and the scroll view around them.
    void SetItemRowsParent(GameObject* parent) { _itemRowsParent = parent; }
    void SetScroll(ScrollRect* scroll) { _scroll = scroll; }
    void SetUnitNameText(Text* label) { _unitNameText = label; }
    void SetUnitClassText(Text* label) { _unitClassText = label; }
    void SetNextUnitButton(Button* button) { _nextUnitButton = button; }
    void SetPrevUnitButton(Button* button) { _prevUnitButton = button; }
    void SetUpgradeItemButton(Button* button) { _upgradeItemButton = button; }
    void SetEquipButton(ButtonWithText* button) { _equipButton = button; }
    void SetUnequipButton(Button* button) { _unequipButton = button; }
    void SetStatDisplays(ItemViews::StatDisplays displays) { _statDisplays = std::move(displays); }
    void SetItemSlot(Enums::ItemSlots slot, ItemSlotUI* slotUI);
    // Shown when the class owns no item.
    void SetEmptyListText(GameObject* label) { _emptyListText = label; }
    Text* UnitNameText() const { return _unitNameText.Get(); }
    Text* UnitClassText() const { return _unitClassText.Get(); }
    Button* NextUnitButton() const { return _nextUnitButton.Get(); }
    Button* PrevUnitButton() const { return _prevUnitButton.Get(); }
    Button* UpgradeItemButton() const { return _upgradeItemButton.Get(); }
    ButtonWithText* EquipButton() const { return _equipButton.Get(); }
    Button* UnequipButton() const { return _unequipButton.Get(); }
    ScrollRect* Scroll() const { return _scroll.Get(); }
    GameObject* EmptyListText() const { return _emptyListText.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterButtons();
    void RegisterSlotsCallbacks();
    EquippableItemRowUI* RowAt(std::size_t index);
    void RefreshUpgradeButton();
    void RebuildListLayout();

    TemplateRef _equippableItemRowUITemplate;
    Ref<GameObject> _itemRowsParent;
    Ref<ScrollRect> _scroll;
    Ref<Text> _unitNameText;
    Ref<Text> _unitClassText;
    Ref<Button> _nextUnitButton;
    Ref<Button> _prevUnitButton;
    Ref<Button> _upgradeItemButton;
    Ref<ButtonWithText> _equipButton;
    Ref<Button> _unequipButton;
    Ref<GameObject> _emptyListText;
    ItemViews::StatDisplays _statDisplays;
    std::vector<std::pair<Enums::ItemSlots, Ref<ItemSlotUI>>> _itemSlots;
    Enums::CharacterClass _currentClassItemType = Enums::CharacterClass::Ranged;
    Enums::UnitNames _currentClassShown = Enums::UnitNames::Archer;
    int _currentUnitCounter = 0;
    std::optional<Enums::CharacterClass> _filterByCharacterClass;
    std::optional<Uuid> _currentItemSelected;
    Ref<ItemSlotUI> _currentSlotSelected;
    std::vector<Ref<EquippableItemRowUI>> _equippableItemRowUIs;
    std::function<void()> _openUpgradeItemWindow;
    UnlockedUnitsSource _unlockedUnits;
    ScopedConnection _itemEquipped;
    ScopedConnection _equipClicked;
    std::vector<ScopedConnection> _slotsClicked;
};

}  // namespace orc::game
