/*
 * Shows offline earnings as tiles and hands them over once. ShowWindow keeps the revenue, fills
 * tiles taken from a reusable set, fits the panel to them and opens. The kept revenue is the state
 * these steps share: CollectRewards empties it before passing it on, and CloseWindow drops
 * whatever is left.
 */
#include "game/ui/OfflineRevenueWindow.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroups.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GlobalControl.h"
#include "game/rewards/OfflineRevenueManager.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

// A negative span counts as zero and part seconds are dropped. 93784 seconds give "1d 2h 3m 4s";
// the hours come from 93784 / 3600 = 26 and 26 % 24 = 2.
std::string OfflineRevenueWindow::TimerText(TimeSpan away) {
    const std::int64_t seconds = std::max<std::int64_t>(away.Ticks, 0) / TimeSpan::TicksPerSecond;
    return std::to_string(seconds / 86400) + "d " + std::to_string(seconds / 3600 % 24) + "h " +
           std::to_string(seconds / 60 % 60) + "m " + std::to_string(seconds % 60) + "s";
}

void OfflineRevenueWindow::Start() {
    WindowBehaviour<OfflineRevenueWindow>::Start();
    if (Button* collect = _collectButton.Get())
        ButtonExtensions::RegisterButton(*collect, [this] { CollectRewards(); });
}

// Call it while both parts still have the height for `maxRows` rows; later fittings subtract from
// the heights recorded here.
void OfflineRevenueWindow::SetResizing(RectTransform* panel, RectTransform* tilesView, float rowHeight,
                                       int maxRows) {
    _panel = panel;
    _tilesView = tilesView;
    _rowHeight = rowHeight;
    // At least one, because std::clamp in FitPanelToTiles needs an upper bound that is not below
    // its lower one.
    _maxRows = std::max(maxRows, 1);
    _fullPanelHeight = panel != nullptr ? panel->SizeDelta().y : 0.0f;
    _fullViewHeight = tilesView != nullptr ? tilesView->SizeDelta().y : 0.0f;
}

void OfflineRevenueWindow::ShowWindow(const DateTime& quitDate, OfflineRevenueData revenueData) {
    _offlineRevenueData = std::move(revenueData);
    HideAllTiles();
    if (Text* timer = _timerText.Get())
        timer->SetText(TimerText(OfflineRevenueManager::TimeAway(quitDate, DateTime::Now())));

    int shown = 0;
    // A tile counts as free while it is inactive, so InitTile has to show it before the next one
    // is asked for.
    auto next = [this, &shown]() -> ItemTile* {
        ItemTile* tile = GetItemTile();
        if (tile != nullptr)
            ++shown;
        return tile;
    };
    for (const auto& [resource, amount] : _offlineRevenueData->resourcesEarned) {
        if (ItemTile* tile = next())
            tile->InitTile(resource, amount);
    }
    for (const auto& [unit, xp] : _offlineRevenueData->unitsXPGained) {
        if (ItemTile* tile = next())
            tile->InitTile(unit, xp);
    }
    for (const ItemInstance& item : _offlineRevenueData->itemsReceived) {
        if (ItemTile* tile = next())
            tile->InitTile(item);
    }
    FitPanelToTiles(shown);
    if (ScrollRect* scroll = _tilesScroll.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);

    WindowBehaviour<OfflineRevenueWindow>::ShowWindow();
    StopGameClockWhileOpen();
}

void OfflineRevenueWindow::CollectRewards() {
    if (!IsOpen() || !_offlineRevenueData)
        return;
    // Taken out before the hub is called, so a second press finds nothing to collect and
    // CloseWindow has nothing left to drop.
    const OfflineRevenueData collected = std::move(*_offlineRevenueData);
    _offlineRevenueData.reset();
    if (GlobalControl::HasInstance()) {
        if (GlobalControl* hub = GlobalControl::Instance())
            hub->CollectOfflineRevenue(collected);
    }
    CloseWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("collect_offline_revenue");
}

void OfflineRevenueWindow::CloseWindow() {
    if (!IsOpen())
        return;
    _offlineRevenueData.reset();
    WindowBehaviour<OfflineRevenueWindow>::CloseWindow();
}

ItemTile* OfflineRevenueWindow::GetItemTile() {
    // Destroyed tiles go first, so the loop below can use each entry without a null check.
    std::erase_if(_itemsTiles, [](const Ref<ItemTile>& made) { return !made; });
    for (const auto& made : _itemsTiles) {
        if (!made->gameObject().ActiveSelf())
            return made.Get();
    }
    GameObject* parent = _tilesParent.Get();
    GameObject* object = world().templates().Instantiate(
        _itemTileTemplate, parent != nullptr ? &parent->transform() : &transform());
    ItemTile* tile = object != nullptr ? object->GetComponent<ItemTile>() : nullptr;
    if (tile == nullptr)
        return nullptr;
    _itemsTiles.emplace_back(tile);
    return tile;
}

void OfflineRevenueWindow::HideAllTiles() {
    for (const auto& made : _itemsTiles) {
        if (ItemTile* tile = made.Get())
            tile->gameObject().SetActive(false);
    }
}

// Works from the full heights, not the current ones, so repeated openings do not add up. With four
// columns and the builder's sizes, 6 tiles need (6 + 3) / 4 = 2 rows: 2 * 252 = 504 comes off,
// leaving a panel of 1132 and a view of 512. With no tiles, one row is kept.
void OfflineRevenueWindow::FitPanelToTiles(int shownTiles) {
    GameObject* parent = _tilesParent.Get();
    auto* grid = parent != nullptr ? parent->GetComponent<GridLayout>() : nullptr;
    if (grid != nullptr)
        grid->Rebuild();
    RectTransform* panel = _panel.Get();
    RectTransform* view = _tilesView.Get();
    if (panel == nullptr || view == nullptr || grid == nullptr)
        return;
    const int columns = std::max(grid->EffectiveColumns(), 1);
    const int rowsNeeded = (shownTiles + columns - 1) / columns;
    const int rows = std::clamp(rowsNeeded, 1, _maxRows);
    // 17 tiles need 5 rows but are held to 4, so nothing comes off here and only the half row
    // below, 126, does.
    float removed = static_cast<float>(_maxRows - rows) * _rowHeight;
    // With more rows than fit, the last one shows by half, so the player sees there is more below.
    if (rowsNeeded > _maxRows)
        removed += 0.5f * _rowHeight;
    const Vec2 panelSize = panel->SizeDelta();
    panel->SetSizeDelta({panelSize.x, _fullPanelHeight - removed});
    const Vec2 viewSize = view->SizeDelta();
    view->SetSizeDelta({viewSize.x, _fullViewHeight - removed});
}

}  // namespace orc::game
