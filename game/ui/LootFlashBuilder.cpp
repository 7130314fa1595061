/*
 * Builds the loot popup in two stages. BuildLootFlashCanvas first registers BuildLootItemUI as the
 * recipe for one line, then builds the window with its panel. No line is made here: the window
 * keeps only the template's name and makes lines when loot arrives.
 */
#include "game/ui/LootFlashBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/LootFlashWindow.h"
#include "game/ui/LootItemUI.h"
#include "game/ui/WindowsCanvas.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

constexpr const char* kRowTemplate = "UI/LootItemUI";

// Above the heads-up display, below the building windows and the shared popups.
constexpr int kLootCanvasSortOrder = 40;

// Just under the top bar, clear of the resource counters.
constexpr float kPanelTop = 330;
constexpr float kPanelWidth = 720;
constexpr float kRowHeight = 110;
constexpr float kRowSpacing = 8;
constexpr float kPadding = 16;
constexpr Vec2 kIconSize{96, 96};
constexpr Vec2 kFrameSize{108, 108};

void BuildLootItemUI(GameObject& root) {
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, kRowHeight});
    // Frame and icon share a centre: measured from the left edge, 6 + 108 / 2 and 12 + 96 / 2 are
    // both 60. Change a size and its offset together.
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Frame", "", {{0, 0.5f}, {6, 0}, kFrameSize});
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0, 0.5f}, {12, 0}, kIconSize});
    icon.SetPreserveAspect(true);
    // The text is 720 - 32 - 150 = 538 wide and starts at 130, so it ends at 668, 20 short of the
    // 688 left between the panel's paddings.
    Text& desc = InterfaceWidgets::CreateLabel(
        root, "Desc", "", Style::kBodyFontSize,
        {{0, 0.5f}, {130, 0}, {kPanelWidth - 2 * kPadding - 150, kRowHeight}}, TextAlignment::Left);
    auto* row = root.AddComponent<LootItemUI>();
    row->SetItemIcon(&icon);
    row->SetItemDesc(&desc);
    row->SetItemFrame(&frame);
}

void BuildLootFlashWindow(GameObject& canvas) {
    GameObject& window = CreateUiObject(canvas, "LootFlashWindow");
    RectTransform::Of(window).Stretch();
    window.AddComponent<CanvasGroup>();
    // Switched off before LootFlashWindow is added, so the template and the rows' parent are set
    // before the window wakes.
    window.SetActive(false);

    // The panel starts one row high and the layout then fits it to the shown lines: three lines
    // take 2 * 16 + 3 * 110 + 2 * 8 = 378.
    Image& panel = InterfaceWidgets::CreateDecoration(window, "Panel", Style::kPanelSprite,
                                                      {{0.5f, 1}, {0, -kPanelTop}, {kPanelWidth, kRowHeight}},
                                                      Style::kPanelColor);
    auto* layout = panel.gameObject().AddComponent<ListLayout>();
    layout->SetSpacing(kRowSpacing);
    layout->SetPadding({kPadding, kPadding, kPadding, kPadding});
    layout->SetFitContent(true);

    auto* flash = window.AddComponent<LootFlashWindow>();
    flash->SetLootItemUITemplate(TemplateRef{kRowTemplate});
    flash->SetRowsParent(&panel.gameObject());
}

}  // namespace

GameObject& BuildLootFlashCanvas(World& world) {
    world.templates().Register(kRowTemplate, BuildLootItemUI);
    return BuildWindowsCanvas(world, "LootCanvas", kLootCanvasSortOrder,
                              [&](GameObject& canvas) { BuildLootFlashWindow(canvas); });
}

}  // namespace orc::game
