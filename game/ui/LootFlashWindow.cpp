/*
 * Fills a reusable set of lines with the contents of a chest and shows them for a limited time.
 * FlashItemsAndCards hides the old lines and gives each entry a position, where PopulateOneCell
 * reuses a line or makes a new one. ShowFlash then opens the window and starts the timer that
 * closes it.
 */
#include "game/ui/LootFlashWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroups.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/ItemSchema.h"
#include "game/ui/LootItemUI.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

LootFlashWindow* LootFlashWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<LootFlashWindow>(*world);
}

// Gives empty text for an item without a schema. An equippable item's level is printed even at
// zero, as "(+0)".
std::string LootFlashWindow::DescribeItem(const ItemInstance& item) {
    if (item.itemSchema == nullptr)
        return {};
    if (item.Equippable() != nullptr)
        return item.itemSchema->name + " (+" + std::to_string(item.lvl) + ")";
    return item.itemSchema->name;
}

std::string LootFlashWindow::DescribeCards(Enums::UnitNames unit, int count) {
    return Enums::GetEnumName(unit) + " x" + std::to_string(count);
}

void LootFlashWindow::FlashItemsAndCards(const std::vector<ItemInstance>& items, const CardCounts& cards) {
    for (const auto& row : _lootItemUIs) {
        if (LootItemUI* shown = row.Get())
            shown->gameObject().SetActive(false);
    }
    std::size_t index = 0;
    for (const ItemInstance& item : items) {
        // Skipped before index++ runs, so an item without a schema leaves no gap in the list.
        if (item.itemSchema == nullptr)
            continue;
        const std::string* frame = GameResourcesDatabase::GetItemFrameSprite(item.itemSchema->grade);
        PopulateOneCell(item.itemSchema->icon, DescribeItem(item), index++, frame != nullptr ? *frame : "");
    }
    // Cards follow the items and pass no frame, which hides the one a reused line may still carry
    // from an item.
    for (const auto& [unit, count] : cards)
        PopulateOneCell(LootCards::CardSprite(unit), DescribeCards(unit, count), index++);
    if (GameObject* parent = _rowsParent.Get()) {
        if (auto* layout = parent->GetComponent<ListLayout>())
            layout->Rebuild();
    }
    ShowFlash();
}

void LootFlashWindow::PopulateOneCell(const std::string& icon, const std::string& desc, std::size_t index,
                                      const std::string& frame) {
    if (index >= _lootItemUIs.size()) {
        GameObject* parent = _rowsParent.Get();
        GameObject* object = world().templates().Instantiate(
            _lootItemUITemplate, parent == nullptr ? &transform() : &parent->transform());
        LootItemUI* row = object == nullptr ? nullptr : object->GetComponent<LootItemUI>();
        if (row == nullptr)
            return;
        _lootItemUIs.emplace_back(row);
        // A line that could not be made adds nothing to the vector, so the index asked for may lie
        // beyond its end; the new line's real position is used instead.
        index = _lootItemUIs.size() - 1;
    }
    if (LootItemUI* row = _lootItemUIs[index].Get()) {
        row->Refresh(icon, desc);
        row->SetFrame(frame);
    }
}

void LootFlashWindow::ShowFlash() {
    // The earlier timer has to be stopped, or it would close the new list too soon: with chests at
    // 0 and 1.5 seconds it would fire at 2 instead of 3.5.
    if (IsOpen()) {
        CloseWindow();
        StopCoroutine(_pendingClose);
    }
    ShowWindow();
    _pendingClose = StartCoroutine(CloseAfterInterval());
}

Routine LootFlashWindow::CloseAfterInterval() {
    co_await WaitForSeconds(_closeWindowInterval);
    if (IsOpen())
        CloseWindow();
}

}  // namespace orc::game
