#pragma once

#include <map>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"
#include "game/ui/items/CollectionItemTile.h"

namespace orc::game {

// The collections album: a tab each for the unit types, the enemy types and the items. A tab shows
// a fixed number of tiles, filled for what the player has (a unit type whose card is visible, every
// enemy type, each distinct item owned) and locked for the rest. The window keeps its tab between
// openings.
class CollectionsWindow : public WindowBehaviour<CollectionsWindow> {
public:
    using WindowBehaviour<CollectionsWindow>::ShowWindow;

    static constexpr int kUnitsCollectionSize = 16;

    // The window of the scene, or absent when the scene has none.
    static CollectionsWindow* FindInScene();

    void ShowWindow() override;
    // A tab's press: another tab is shown (and counted); the current one changes nothing.
    void SwitchCollection(Enums::CollectionType collectionType);
    void RefreshWindow(Enums::CollectionType currentCollectionType);
    int GetCollectionSize() const;
    // Tile index -> what it shows, for the entries the player has.
    std::map<int, CollectionItemInfo> GetCollectionData() const;

    Enums::CollectionType CurrentCollectionType() const { return _currentCollectionType; }
    const std::vector<Ref<ButtonWithText>>& TabButtons() const { return _tabsButtonsList; }
    ButtonWithText* TabButton(Enums::CollectionType type) const;
    const std::vector<Ref<CollectionItemTile>>& Tiles() const { return _tiles; }
    // The shown tiles, in order.
    std::vector<CollectionItemTile*> ShownTiles() const;

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetCollectionItemTileTemplate(TemplateRef tile) { _collectionItemTileTemplate = std::move(tile); }
    void SetTabButtonTemplate(TemplateRef tab) { _tabButtonTemplate = std::move(tab); }
    // Where tiles and tabs are made (layouts there arrange them).
    void SetTilesParent(GameObject* parent) { _tilesParent = parent; }
    void SetTabsParent(GameObject* parent) { _tabsParent = parent; }
    void SetScrollbar(ScrollRect* scroll) { _scrollbar = scroll; }
    // The tabs' colours, so that the current one stands out.
    void SetTabColors(Color normal, Color current) {
        _tabColor = normal;
        _currentTabColor = current;
    }
    ScrollRect* Scrollbar() const { return _scrollbar.Get(); }

protected:
    void Awake() override;

private:
    void InitButtons();
    void SetupTabsButtons();
    void LoadCollection();
    void HideAllTiles();
    CollectionItemTile* TileAt(std::size_t index);
    void RebuildLayouts();

    TemplateRef _collectionItemTileTemplate;
    TemplateRef _tabButtonTemplate;
    Ref<GameObject> _tilesParent;
    Ref<GameObject> _tabsParent;
    Ref<ScrollRect> _scrollbar;
    std::vector<Ref<ButtonWithText>> _tabsButtonsList;
    std::vector<ScopedConnection> _tabsClicked;
    std::vector<Ref<CollectionItemTile>> _tiles;
    Color _tabColor = Color::White();
    Color _currentTabColor = Color::White();
    Enums::CollectionType _currentCollectionType = Enums::CollectionType::Units;
};

}  // namespace orc::game
