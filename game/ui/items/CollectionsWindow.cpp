/*
 * Shows the collections album: a row of tabs, one for each collection type, and the tiles of the
 * current one. Opening the window and switching tabs both go through RefreshWindow, which stores
 * the type, fills the tiles, updates the tabs, lays everything out and scrolls to the top.
 * GetCollectionSize says how many tiles there are and GetCollectionData which positions have an
 * entry; the rest show the locked placeholder. Tiles are kept between collections and reused, so
 * those beyond the current size are hidden, not destroyed.
 */
#include "game/ui/items/CollectionsWindow.h"

#include "engine/ui/LayoutGroups.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/progression/UnitCard.h"
#include "game/progression/UnitManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/items/ItemViews.h"

namespace orc::game {

CollectionsWindow* CollectionsWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<CollectionsWindow>(*world);
}

void CollectionsWindow::Awake() {
    WindowBehaviour<CollectionsWindow>::Awake();
    if (!IsTheInstance())
        return;
    InitButtons();
}

void CollectionsWindow::InitButtons() {
    GameObject* parent = _tabsParent.Get();
    std::size_t index = 0;
    // Cleared first, so that running this again does not leave two handlers on a tab.
    _tabsClicked.clear();
    for (const auto type : Enums::GetEnumValues<Enums::CollectionType>()) {
        // Tabs already in the list are used first and only the missing ones are made from the
        // template. A tab's place in the list is its type's place in the enum, which
        // SetupTabsButtons and TabButton rely on.
        if (index >= _tabsButtonsList.size()) {
            GameObject* made = world().templates().Instantiate(
                _tabButtonTemplate, parent == nullptr ? &transform() : &parent->transform());
            auto* button = made == nullptr ? nullptr : made->GetComponent<ButtonWithText>();
            // Types from here on get no tab, which is why the other methods compare their index
            // with the list's size.
            if (button == nullptr)
                break;
            _tabsButtonsList.emplace_back(button);
        }
        ButtonWithText& tab = *_tabsButtonsList[index];
        // The type is captured by value, so each tab keeps its own after the loop moves on.
        _tabsClicked.emplace_back(tab.OnClickAction.Connect([this, type] { SwitchCollection(type); }));
        tab.SetButtonText(Enums::GetEnumName(type));
        tab.gameObject().SetName(Enums::GetEnumName(type) + "Tab");
        tab.gameObject().SetActive(true);
        ++index;
    }
    if (parent != nullptr) {
        if (auto* row = parent->GetComponent<ListLayout>())
            row->Rebuild();
    }
}

void CollectionsWindow::ShowWindow() {
    // Filled before it opens, so newly collected entries are there at once. RefreshWindow is
    // called directly because SwitchCollection would return early for the type that is already
    // current.
    RefreshWindow(_currentCollectionType);
    WindowBehaviour<CollectionsWindow>::ShowWindow();
}

void CollectionsWindow::SwitchCollection(Enums::CollectionType collectionType) {
    // Tapping the current tab sends no event and leaves the scroll position alone.
    if (collectionType == _currentCollectionType)
        return;
    AnalyticsEventsManager::SendButtonClickedEvent("select_collection");
    RefreshWindow(collectionType);
}

void CollectionsWindow::RefreshWindow(Enums::CollectionType currentCollectionType) {
    // Set first, because the size, the data and the tab colours below are all chosen from this
    // member.
    _currentCollectionType = currentCollectionType;
    LoadCollection();
    SetupTabsButtons();
    RebuildLayouts();
    // The top of the new tab.
    if (ScrollRect* scroll = _scrollbar.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
}

void CollectionsWindow::SetupTabsButtons() {
    std::size_t index = 0;
    for (const auto type : Enums::GetEnumValues<Enums::CollectionType>()) {
        if (index >= _tabsButtonsList.size())
            break;
        if (ButtonWithText* tab = _tabsButtonsList[index].Get()) {
            tab->RefreshButtonState(type != _currentCollectionType);
            if (Button* button = tab->GetButton())
                ButtonExtensions::SetButtonColor(
                    *button, type == _currentCollectionType ? _currentTabColor : _tabColor);
        }
        ++index;
    }
}

int CollectionsWindow::GetCollectionSize() const {
    switch (_currentCollectionType) {
        case Enums::CollectionType::Units:
            // A fixed number, not the count of cards: with fewer cards the remaining tiles are
            // locked, and cards beyond it get no tile.
            return kUnitsCollectionSize;
        case Enums::CollectionType::Enemies:
            return static_cast<int>(Enums::GetEnumValues<Enums::EnemyUnitNames>().size());
        case Enums::CollectionType::Items:
            return static_cast<int>(GameResourcesDatabase::GetAllItems().size());
    }
    return 0;
}

std::map<int, CollectionItemInfo> CollectionsWindow::GetCollectionData() const {
    std::map<int, CollectionItemInfo> data;
    int index = 0;
    switch (_currentCollectionType) {
        case Enums::CollectionType::Units: {
            const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
            // Leaves the map empty, so every tile of the collection shows its placeholder.
            if (cards == nullptr)
                break;
            for (const UnitCard* card : cards->GetCardsForVisibleUnits())
                data[index++] = {Enums::GetEnumName(card->unitName), card->sprite};
            break;
        }
        case Enums::CollectionType::Enemies:
            // Walks the same enum values that GetCollectionSize counts, so each enemy position has
            // an entry.
            for (const auto enemy : Enums::GetEnumValues<Enums::EnemyUnitNames>())
                data[index++] = {Enums::GetPrettyEnumName(enemy), GameResourcesDatabase::GetEnemyIcon(enemy)};
            break;
        case Enums::CollectionType::Items: {
            const Inventory* inventory = ItemViews::PlayerInventory();
            if (inventory == nullptr)
                break;
            for (const ItemInstance* item : inventory->GetAllUniqueItems()) {
                if (item->itemSchema != nullptr)
                    data[index] = {item->itemSchema->name, item->itemSchema->icon};
                // The position advances even for an item without a schema. If the second of three
                // items has none, the keys are 0 and 2, and tile 1 shows the placeholder.
                ++index;
            }
            break;
        }
    }
    return data;
}

void CollectionsWindow::LoadCollection() {
    // Hides all tiles first, since InitTile switches on just those in use. Going from 30 entries
    // to 12, tiles 12 to 29 stay hidden.
    HideAllTiles();
    const std::map<int, CollectionItemInfo> collected = GetCollectionData();
    const int size = GetCollectionSize();
    for (int i = 0; i < size; ++i) {
        CollectionItemTile* tile = TileAt(static_cast<std::size_t>(i));
        // If a tile cannot be made, the album ends here with the tiles filled so far.
        if (tile == nullptr)
            break;
        const auto entry = collected.find(i);
        tile->InitTile(entry == collected.end() ? std::nullopt : std::optional(entry->second));
    }
}

void CollectionsWindow::HideAllTiles() {
    for (const auto& tile : _tiles) {
        if (CollectionItemTile* shown = tile.Get())
            shown->gameObject().SetActive(false);
    }
}

CollectionItemTile* CollectionsWindow::TileAt(std::size_t index) {
    // Tiles that no longer exist are dropped first, so an index counts living tiles only and later
    // ones move down to close the gap. A call adds one tile at the end at most, so a new tile
    // lands at `index` only if the indexes are asked for in rising order, as LoadCollection does.
    std::erase_if(_tiles, [](const Ref<CollectionItemTile>& tile) { return !tile; });
    if (index < _tiles.size())
        return _tiles[index].Get();
    GameObject* parent = _tilesParent.Get();
    GameObject* made = world().templates().Instantiate(
        _collectionItemTileTemplate, parent == nullptr ? &transform() : &parent->transform());
    auto* tile = made == nullptr ? nullptr : made->GetComponent<CollectionItemTile>();
    // An object without the tile component is not kept, and the caller gets null.
    if (tile != nullptr)
        _tiles.emplace_back(tile);
    return tile;
}

void CollectionsWindow::RebuildLayouts() {
    // The grid places the tiles before the scroll area refreshes, so the refresh comes after the
    // new arrangement.
    if (GameObject* parent = _tilesParent.Get()) {
        if (auto* grid = parent->GetComponent<GridLayout>())
            grid->Rebuild();
    }
    if (ScrollRect* scroll = _scrollbar.Get())
        scroll->Refresh();
}

ButtonWithText* CollectionsWindow::TabButton(Enums::CollectionType type) const {
    // The enum value itself is the index, so the types must be numbered from 0 in the order in
    // which InitButtons walks them.
    const auto index = static_cast<std::size_t>(type);
    return index < _tabsButtonsList.size() ? _tabsButtonsList[index].Get() : nullptr;
}

std::vector<CollectionItemTile*> CollectionsWindow::ShownTiles() const {
    std::vector<CollectionItemTile*> shown;
    for (const auto& tile : _tiles) {
        // `_tiles` also holds hidden tiles kept for reuse: after a collection of 30, one of 12
        // leaves 30 in the list and 12 in this result.
        if (CollectionItemTile* made = tile.Get(); made != nullptr && made->gameObject().ActiveSelf())
            shown.push_back(made);
    }
    return shown;
}

}  // namespace orc::game
