/*
 * Builds the window that presents offline earnings and hands its parts to OfflineRevenueWindow.
 * BuildOfflineRevenueCanvas registers the tile recipe first; the window holds only its name and
 * makes tiles when it has earnings to show. The panel and the tiles' view are built at their full
 * four-row size, which the window records through SetResizing and later shrinks from. The captions
 * and the view hang from the panel's top and the button from its bottom, so they keep their places
 * as the height changes.
 */
#include "game/ui/OfflineRevenueBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/ItemTile.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr const char* kTileTemplate = "UI/OfflineRevenueTile";

// Above the heads-up display, below the shared popups.
constexpr int kOfflineRevenueSortOrder = 60;

constexpr float kPanelWidth = 960;
constexpr Vec2 kTileSize{200, 236};
constexpr float kTileSpacing = 16;
constexpr LayoutPadding kGridPadding{16, 16, 12, 12};
// Four rows hold everything the standard capacity can earn (three resources, seven unit types and
// five items); more scroll.
constexpr int kMostRowsShown = 4;
constexpr float kTilesTop = 380;
// The view is 960 - 2 * 40 = 880 wide. Less the side paddings of 16 this leaves 848, exactly four
// tiles of 200 with three gaps of 16, so a wider tile, gap or margin would cost a column.
constexpr float kTilesMargin = 40;
constexpr float kTilesBottomGap = 40;
constexpr Vec2 kCollectButtonSize{460, 150};
constexpr float kCollectButtonBottom = 50;
constexpr Color kTileColor{0, 0, 0, 0.35f};
constexpr Color kTimerColor{1.0f, 0.82f, 0.35f, 1};
constexpr float kTileTextFontSize = 34;

// Four rows of 236, three gaps of 16 and 24 of padding: 944 + 48 + 24 = 1016.
constexpr float TilesViewHeight() {
    return kMostRowsShown * kTileSize.y + (kMostRowsShown - 1) * kTileSpacing + kGridPadding.top +
           kGridPadding.bottom;
}

void BuildTile(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kTileSize);
    InterfaceWidgets::CreateDecoration(root, "Background", Style::kButtonSprite, {}, kTileColor)
        .Rect()
        .Stretch();
    // Frame and icon are both centred 83 below the tile's top: 8 + 150 / 2 and 14 + 138 / 2.
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Frame", "", {{0.5f, 1}, {0, -8}, {150, 150}});
    frame.gameObject().SetActive(false);
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0.5f, 1}, {0, -14}, {138, 138}});
    icon.SetPreserveAspect(true);
    // The text's top edge meets the icon's bottom edge, both 152 below the tile's top: 236 - 6 -
    // 78 and 14 + 138.
    Text& desc = InterfaceWidgets::CreateLabel(root, "Desc", "", kTileTextFontSize,
                                               {{0.5f, 0}, {0, 6}, {kTileSize.x - 8, 78}});
    auto* tile = root.AddComponent<ItemTile>();
    tile->SetIcon(&icon);
    tile->SetDescText(&desc);
    tile->SetFrame(&frame);
}

void BuildOfflineRevenueWindow(GameObject& canvas) {
    // 380 + 1016 + 40 + 150 + 50 = 1636, the height with all four rows.
    const float panelHeight =
        kTilesTop + TilesViewHeight() + kTilesBottomGap + kCollectButtonSize.y + kCollectButtonBottom;
    const WindowFrame frame = WindowFrame::Create(canvas, "OfflineRevenueWindow", {kPanelWidth, panelHeight},
                                                  "Welcome back!", {kPanelWidth - 240, 110});
    GameObject& panel = *frame.panel;
    // Collecting is the only way out: no close button, and the dimmed area around takes taps
    // without closing anything.
    frame.closeButton->gameObject().SetActive(false);
    auto* window = frame.window->AddComponent<OfflineRevenueWindow>();

    InterfaceWidgets::CreateLabel(panel, "AwayCaption", "You were away for", Style::kCaptionFontSize,
                                  {{0.5f, 1}, {0, -160}, {kPanelWidth - 100, 56}});
    Text& timer = InterfaceWidgets::CreateLabel(panel, "TimerText", "", Style::kTitleFontSize,
                                                {{0.5f, 1}, {0, -216}, {kPanelWidth - 100, 84}});
    timer.SetColor(kTimerColor);
    InterfaceWidgets::CreateLabel(panel, "EarnedCaption", "Your kingdom earned", Style::kCaptionFontSize,
                                  {{0.5f, 1}, {0, -310}, {kPanelWidth - 100, 56}});

    Image& view = InterfaceWidgets::CreateDecoration(panel, "TilesView", "", {}, {0, 0, 0, 0.15f});
    RectTransform& viewRect = view.Rect();
    // Stretched across but pinned to the top: the width is the panel's less 80, while the height
    // is absolute, which FitPanelToTiles relies on when it sets a new one.
    viewRect.SetAnchors({0, 1}, {1, 1});
    viewRect.SetPivot({0.5f, 1});
    viewRect.SetAnchoredPosition({0, -kTilesTop});
    viewRect.SetSizeDelta({-2 * kTilesMargin, TilesViewHeight()});
    auto [scroll, content] = InterfaceWidgets::MakeScrollingList(view, "Tiles");
    auto* grid = content.AddComponent<GridLayout>();
    grid->SetCellSize(kTileSize);
    grid->SetSpacing({kTileSpacing, kTileSpacing});
    grid->SetPadding(kGridPadding);
    grid->SetFitContent(true);

    Button& collect =
        InterfaceWidgets::CreateButton(panel, "CollectButton", Style::kButtonSprite, "Collect",
                                       {{0.5f, 0}, {0, kCollectButtonBottom}, kCollectButtonSize},
                                       Style::kTitleFontSize, Style::kConfirmColor);

    window->SetTimerText(&timer);
    window->SetCollectButton(&collect);
    window->SetItemTileTemplate(TemplateRef{kTileTemplate});
    window->SetTilesParent(&content);
    window->SetTilesScroll(scroll);
    // Comes after the view has its size, since SetResizing records both heights as the full ones.
    // One row takes 236 + 16 = 252.
    window->SetResizing(&RectTransform::Of(panel), &viewRect, kTileSize.y + kTileSpacing, kMostRowsShown);
}

}  // namespace

GameObject& BuildOfflineRevenueCanvas(World& world) {
    world.templates().Register(kTileTemplate, BuildTile);
    return BuildWindowsCanvas(world, "OfflineRevenueCanvas", kOfflineRevenueSortOrder,
                              [&](GameObject& canvas) { BuildOfflineRevenueWindow(canvas); });
}

}  // namespace orc::game
