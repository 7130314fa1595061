#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/DateTime.h"
#include "game/rewards/OfflineRevenueData.h"
#include "game/ui/ItemTile.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

// Shows what the kingdom earned while the player was away, how long that was, and collects it.
// The game clock stands still while it is open. It has no close button: the only way out, a tap
// on "Collect" or the back key, collects, so nothing earned is lost by a stray tap.
class OfflineRevenueWindow : public WindowBehaviour<OfflineRevenueWindow> {
public:
    static constexpr std::string_view kTimerFormat = "{0}d {1}h {2}m {3}s";

    // Days, hours (0-23), minutes (0-59) and seconds (0-59) of `away` in the timer's format.
    static std::string TimerText(TimeSpan away);

    // Keeps the revenue, fills the timer and one tile per resource, unit type and item, opens the
    // window and stops the game clock.
    void ShowWindow(const DateTime& quitDate, OfflineRevenueData revenueData);
    // Credits the kept revenue through the hub, closes the window and reports the press.
    void CollectRewards();
    // Starts the game clock again, then closes; what was not collected is gone.
    void CloseWindow() override;
    // The back key collects: the window offers no way to leave its revenue behind.
    void ForceCloseWindow() override { CollectRewards(); }

    const std::optional<OfflineRevenueData>& ShownRevenue() const { return _offlineRevenueData; }
    // The tiles made so far, shown or not, in order.
    const std::vector<Ref<ItemTile>>& ItemsTiles() const { return _itemsTiles; }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetTimerText(Text* text) { _timerText = text; }
    void SetCollectButton(Button* button) { _collectButton = button; }
    void SetItemTileTemplate(TemplateRef tile) { _itemTileTemplate = std::move(tile); }
    // Where the tiles are made (a GridLayout there arranges them).
    void SetTilesParent(GameObject* parent) { _tilesParent = parent; }
    // Optional: the panel grows and shrinks with the rows of tiles, between one and `maxRows` rows
    // of `rowHeight` (as `tilesView` is built); the tiles beyond scroll in `tilesView`.
    void SetResizing(RectTransform* panel, RectTransform* tilesView, float rowHeight, int maxRows);
    // Optional: the scroll of the tiles, back at the top on every opening.
    void SetTilesScroll(ScrollRect* scroll) { _tilesScroll = scroll; }
    Text* TimerTextLabel() const { return _timerText.Get(); }
    Button* CollectButton() const { return _collectButton.Get(); }

protected:
    void Start() override;

private:
    // The first hidden tile, or a new one when every tile is shown.
    ItemTile* GetItemTile();
    void HideAllTiles();
    void FitPanelToTiles(int shownTiles);

    Ref<Text> _timerText;
    Ref<Button> _collectButton;
    TemplateRef _itemTileTemplate;
    Ref<GameObject> _tilesParent;
    std::vector<Ref<ItemTile>> _itemsTiles;
    std::optional<OfflineRevenueData> _offlineRevenueData;

    Ref<RectTransform> _panel;
    Ref<RectTransform> _tilesView;
    Ref<ScrollRect> _tilesScroll;
    float _rowHeight = 0.0f;
    int _maxRows = 0;
    float _fullPanelHeight = 0.0f;
    float _fullViewHeight = 0.0f;
};

}  // namespace orc::game
