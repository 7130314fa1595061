/*
 * Lays out the window for building on an empty slot and the window for upgrading or selling a
 * building, both on one canvas. Each window is a shared frame plus a list, and receives the list
 * and the name of a template for its entries. The two entry templates are registered first, under
 * the same constants the windows refer to, and their build functions make the widgets of a single
 * entry. Texts that depend on the building are left empty here, and the components are handed
 * pointers to the labels and buttons they work with.
 */
#include "game/ui/buildings/BuildingWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/NewBuildingWindow.h"
#include "game/ui/buildings/UpgradeBuildingPanel.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

// These names tie the registration to the TemplateRef each window gets, so use the constants in
// both places.
constexpr const char* kRowTemplate = "UI/NewBuildingRow";
constexpr const char* kPanelTemplate = "UI/UpgradeBuildingPanel";

// Above the heads-up display, below the shared popups (the sell confirmation shows over it).
constexpr int kBuildingWindowsSortOrder = 50;

constexpr float kPanelWidth = 980;
constexpr float kListMargin = 30;
constexpr float kListTop = 180;

// The list takes 7 * 190 + 6 * 14 = 1414 units and starts 180 down, so it ends at 1594 and leaves
// 46 below it. Check this sum when changing the row height, spacing or count.
constexpr float kBuildPanelHeight = 1640;
constexpr float kRowHeight = 190;
constexpr float kRowSpacing = 14;
// Sizes the list only; nothing here stops a window from adding more rows, which would run past the
// list's rectangle.
constexpr int kMostRows = 7;
constexpr Vec2 kRowIconSize{150, 150};
constexpr Vec2 kBuildButtonSize{240, 130};

// The list takes 3 * 280 + 2 * 16 = 872 units and ends at 180 + 872 = 1052. The 328 left below it
// hold the sell button and the refund text, which reach 190 up from the panel's bottom edge.
constexpr float kUpgradePanelHeight = 1380;
constexpr float kUpgradeRowHeight = 280;
constexpr float kUpgradeRowSpacing = 16;
constexpr int kMostUpgrades = 3;
constexpr Vec2 kUpgradeIconSize{140, 140};
constexpr Vec2 kUpgradeButtonSize{260, 150};
constexpr Vec2 kSellButtonSize{380, 140};
constexpr float kPriceFontSize = 40;
constexpr Color kAdButtonColor{0.2f, 0.4f, 0.7f, 1};

// Both windows' frames with the list their rows or panels stack in.
struct WindowParts {
    WindowFrame frame;
    GameObject* list = nullptr;
};

WindowParts CreateWindowFrame(GameObject& canvas, std::string name, float panelHeight, std::string title,
                              float listHeight, float listSpacing) {
    WindowParts parts{WindowFrame::Create(canvas, std::move(name), {kPanelWidth, panelHeight},
                                          std::move(title), {700, 110})};
    GameObject& list = CreateUiObject(*parts.frame.panel, "List");
    RectTransform& rect = RectTransform::Of(list);
    // With both anchors on the panel's top edge, the width is relative to the panel and the height
    // is absolute. A size delta of -60 makes the list 980 - 60 = 920 wide, and the top pivot makes
    // the -180 offset the position of its upper edge.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -kListTop});
    rect.SetSizeDelta({-2 * kListMargin, listHeight});
    auto* layout = list.AddComponent<ListLayout>();
    layout->SetSpacing(listSpacing);
    parts.list = &list;
    return parts;
}

// A list entry's own rectangle with its backing; its width follows the list.
void CreateEntryFrame(GameObject& root, float height) {
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, height});
    // The placement can be left empty because Stretch sets the rectangle right after. The backing
    // is created before the entry's other widgets so that they lie over it.
    InterfaceWidgets::CreateDecoration(root, "Background", Style::kButtonSprite, {}, Style::kBarBackground)
        .Rect()
        .Stretch();
}

// In a 920-wide row the button takes the last 260 units and begins at 920 - 20 - 240 = 660,
// exactly where the stone price ends (430 + 230). Widening the button or a price therefore needs
// the others moved too.
void BuildNewBuildingRow(GameObject& root) {
    CreateEntryFrame(root, kRowHeight);
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0, 0.5f}, {20, 0}, kRowIconSize});
    icon.SetPreserveAspect(true);
    Text& name = InterfaceWidgets::CreateLabel(root, "Name", "", Style::kButtonFontSize,
                                               {{0, 1}, {190, -18}, {460, 70}}, TextAlignment::Left);
    Text& wood = InterfaceWidgets::CreateLabel(root, "WoodCost", "", Style::kAmountFontSize,
                                               {{0, 0}, {190, 20}, {230, 70}}, TextAlignment::Left);
    Text& stone = InterfaceWidgets::CreateLabel(root, "StoneCost", "", Style::kAmountFontSize,
                                                {{0, 0}, {430, 20}, {230, 70}}, TextAlignment::Left);
    ButtonWithText& build = InterfaceWidgets::CreateButtonWithText(
        root, "BuildButton", Style::kButtonSprite, "Build", {{1, 0.5f}, {-20, 0}, kBuildButtonSize}, 0,
        Style::kConfirmColor);
    auto* row = root.AddComponent<NewBuildingRow>();
    row->SetBuildingIcon(&icon);
    row->SetBuildingNameText(&name);
    row->SetBuildingWoodCostText(&wood);
    row->SetBuildingStoneCostText(&stone);
    row->SetBuildButton(&build);
}

// Measured from the top of the 280-high entry, the title spans 20 to 84, the value 90 to 150 and
// the two-line cost 154 to 264, so there is hardly room to grow one of them alone. The texts end
// at 620 and the buttons begin at 640.
void BuildUpgradeBuildingPanel(GameObject& root) {
    CreateEntryFrame(root, kUpgradeRowHeight);
    Image& icon =
        InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0, 0.5f}, {20, 0}, kUpgradeIconSize});
    icon.SetPreserveAspect(true);
    Text& title = InterfaceWidgets::CreateLabel(root, "Title", "", Style::kButtonFontSize,
                                                {{0, 1}, {180, -20}, {440, 64}}, TextAlignment::Left);
    Text& value = InterfaceWidgets::CreateLabel(root, "Value", "", Style::kBodyFontSize,
                                                {{0, 1}, {180, -90}, {440, 60}}, TextAlignment::Left);
    Text& cost = InterfaceWidgets::CreateLabel(root, "Cost", "", kPriceFontSize,
                                               {{0, 0}, {180, 16}, {440, 110}}, TextAlignment::Left);
    ButtonWithText& buy = InterfaceWidgets::CreateButtonWithText(
        root, "BuyUpgradeButton", Style::kButtonSprite, "Upgrade", {{1, 0.5f}, {-20, 0}, kUpgradeButtonSize},
        0, Style::kConfirmColor);
    ButtonWithText& forAd = InterfaceWidgets::CreateButtonWithText(
        root, "BuyUpgradeForAdButton", Style::kButtonSprite, "Watch ad",
        {{1, 0.5f}, {-20, 0}, kUpgradeButtonSize}, 0, kAdButtonColor);
    // Both buttons occupy the same rectangle, so only one may be active at a time; the entry
    // starts with the ordinary purchase.
    forAd.gameObject().SetActive(false);
    auto* panel = root.AddComponent<UpgradeBuildingPanel>();
    panel->SetUpgradeIcon(&icon);
    panel->SetTitleText(&title);
    panel->SetUpgradeValueText(&value);
    panel->SetUpgradeCostText(&cost);
    panel->SetBuyUpgradeButton(&buy);
    panel->SetBuyUpgradeForAdButton(&forAd);
}

void BuildNewBuildingWindow(GameObject& canvas) {
    // Seven rows have only six gaps between them, hence the count less one for the spacing.
    const WindowParts parts =
        CreateWindowFrame(canvas, "NewBuildingWindow", kBuildPanelHeight, "New building",
                          kMostRows * kRowHeight + (kMostRows - 1) * kRowSpacing, kRowSpacing);
    auto& window = parts.frame.Attach<NewBuildingWindow>();
    window.SetNewBuildingRowTemplate(TemplateRef{kRowTemplate});
    window.SetRowsParent(parts.list);
}

// The frame's title is created empty because the window uses that label for the building's name.
// The refund text and sell button hang on the panel, not the list, so they stay put whatever
// entries the list holds.
void BuildUpgradeBuildingWindow(GameObject& canvas) {
    const WindowParts parts = CreateWindowFrame(
        canvas, "UpgradeBuildingWindow", kUpgradePanelHeight, "",
        kMostUpgrades * kUpgradeRowHeight + (kMostUpgrades - 1) * kUpgradeRowSpacing, kUpgradeRowSpacing);
    auto& window = parts.frame.Attach<UpgradeBuildingWindow>();
    window.SetUpgradeBuildingPanelTemplate(TemplateRef{kPanelTemplate});
    window.SetPanelsParent(parts.list);
    window.SetBuildingNameText(parts.frame.title);
    // The refund text ends at 40 + 480 = 520 and the sell button begins at 980 - 40 - 380 = 560,
    // leaving 40 units between them.
    window.SetSellBuildingCostText(
        &InterfaceWidgets::CreateLabel(*parts.frame.panel, "SellCost", "", Style::kAmountFontSize,
                                       {{0, 0}, {40, 60}, {480, 110}}, TextAlignment::Left));
    window.SetSellBuildingButton(&InterfaceWidgets::CreateButtonWithText(
        *parts.frame.panel, "SellButton", Style::kButtonSprite, "Sell", {{1, 0}, {-40, 50}, kSellButtonSize},
        0, Style::kDeclineColor));
}

}  // namespace

GameObject& BuildBuildingWindowsCanvas(World& world) {
    // Registered before the canvas is built, so the names are already known when the windows that
    // refer to them come into being.
    world.templates().Register(kRowTemplate, BuildNewBuildingRow);
    world.templates().Register(kPanelTemplate, BuildUpgradeBuildingPanel);
    return BuildWindowsCanvas(world, "BuildingWindowsCanvas", kBuildingWindowsSortOrder,
                              [&](GameObject& canvas) {
                                  BuildNewBuildingWindow(canvas);
                                  BuildUpgradeBuildingWindow(canvas);
                              });
}

}  // namespace orc::game
