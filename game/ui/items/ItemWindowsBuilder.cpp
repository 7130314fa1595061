/*
 * Builds the inventory window and the collections album on one canvas, entirely in code. The entry
 * point registers three templates by name and then builds both windows. A window is given only a
 * template's name and a parent object, so no row, tile or tab is created while the windows are
 * laid out. The builders create the visual objects and hand pointers to them to the component that
 * drives them. Offsets are fixed numbers worked out against a panel of 1040 by 1760, so moving one
 * block usually means moving its neighbours too.
 */
#include "game/ui/items/ItemWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Enums.h"
#include "game/core/GameTexts.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"
#include "game/ui/items/CollectionItemTile.h"
#include "game/ui/items/CollectionsWindow.h"
#include "game/ui/items/EquippableItemRowUI.h"
#include "game/ui/items/InventoryWindow.h"
#include "game/ui/items/ItemSlotUI.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;
using Stat = Enums::UnitStatTypes;

// The three template names are used twice, once to register the builder and once in the
// TemplateRef given to a window. Both uses must go through the constant, since the name is all
// that links them.
constexpr const char* kItemRowTemplate = "UI/EquippableItemRow";
constexpr const char* kCollectionTileTemplate = "UI/CollectionItemTile";
constexpr const char* kCollectionTabTemplate = "UI/CollectionTab";
constexpr const char* kHealthIcon = "Icons/Stats/Health";
constexpr const char* kStrengthIcon = "Icons/Stats/Strength";
constexpr const char* kHighlightSprite = "UI/Highlight";
constexpr const char* kWornSprite = "UI/Check";
constexpr const char* kLockSprite = "UI/Lock";

// Above the building windows, below the shared popups.
constexpr int kItemWindowsSortOrder = 60;

constexpr Vec2 kTitleSize{700, 110};
constexpr float kPanelWidth = 1040;
constexpr float kPanelHeight = 1760;
constexpr float kSmallFontSize = 40;
constexpr Color kTileColor{0, 0, 0, 0.35f};
constexpr Color kListColor{0, 0, 0, 0.15f};
constexpr Color kLevelColor{1.0f, 0.85f, 0.35f, 1};
constexpr Color kWornColor{0.55f, 1.0f, 0.5f, 1};
constexpr Color kEmptySlotColor{1, 1, 1, 0.2f};
constexpr Color kTabColor{0.22f, 0.3f, 0.45f, 1};
constexpr Color kCurrentTabColor{0.85f, 0.62f, 0.15f, 1};

// A scrolling list in the panel, `top` below its top edge and `bottom` above its bottom edge, with
// the content (anchored at the top, growing downwards) returned.
struct ScrollList {
    ScrollRect* scroll = nullptr;
    // The still area around the moving content. Anything that must neither scroll nor be laid out
    // as a row belongs here.
    GameObject* view = nullptr;
    GameObject* content = nullptr;
};

ScrollList CreateScrollList(GameObject& panel, std::string name, float top, float bottom, float margin,
                            float notch) {
    Image& view = InterfaceWidgets::CreateDecoration(panel, std::move(name), "", {}, kListColor);
    RectTransform& viewRect = view.Rect();
    viewRect.SetAnchors({0, 0}, {1, 1});
    viewRect.SetPivot({0.5f, 0.5f});
    // The anchors span the whole panel, so the size is given as what to take off it. For the
    // inventory list, with top 904, bottom 200 and margin 40, the view is 1040 - 80 = 960 wide and
    // 1760 - 1104 = 656 high. Its centre then moves by (200 - 904) / 2 = -352, which leaves
    // exactly 904 above and 200 below. The sum needs the centred pivot set above.
    viewRect.SetSizeDelta({-2 * margin, -(top + bottom)});
    viewRect.SetAnchoredPosition({0, (bottom - top) / 2});
    // The view catches presses between the rows, so a drag anywhere in it scrolls.
    auto [scroll, content] = InterfaceWidgets::MakeScrollingList(view);
    // A wheel notch turns the list by about one row.
    scroll->SetScrollSensitivity(notch);
    return {scroll, &view.gameObject(), &content};
}

// A stat line: its picture and its value, on a line object of their own.
StatData CreateStatLine(GameObject& parent, std::string name, const char* icon, const Placement& placement,
                        float fontSize) {
    GameObject& line = CreateUiObject(parent, std::move(name));
    InterfaceWidgets::Place(line, placement);
    // The picture is a square as high as the line, and the value takes the rest after a gap of 10.
    // A line of 150 by 50 gives a picture 50 wide and a value 90 wide starting at 60. A placement
    // must therefore be wider than its height plus 10.
    const float side = placement.size.y;
    Image& picture =
        InterfaceWidgets::CreateDecoration(line, "Icon", icon, {{0, 0.5f}, {0, 0}, {side, side}});
    picture.SetPreserveAspect(true);
    Text& value = InterfaceWidgets::CreateLabel(
        line, "Value", "0", fontSize, {{0, 0.5f}, {side + 10, 0}, {placement.size.x - side - 10, side}},
        TextAlignment::Left);
    return {&picture, &value};
}

// --- Inventory window ------------------------------------------------------------------------

constexpr Vec2 kRowSize{960, 150};
constexpr Vec2 kRowFrameSize{130, 130};
constexpr Vec2 kRowStatSize{150, 50};
constexpr float kRowTextLeft = 165;

// Lays out one row for a width of 960: the frame covers 12 to 142, the texts 165 to 605, the stats
// 620 to 770 and the worn mark 796 to 946. The name and the level sit 30 above and below the
// middle, each 60 high, so they meet without overlapping. Widening one column means shifting those
// to its right.
void BuildItemRow(GameObject& root) {
    // The list stretches its rows across its width.
    RectTransform::Of(root).SetSizeDelta({0, kRowSize.y});
    Button& button =
        InterfaceWidgets::CreateButton(root, "SelectButton", Style::kButtonSprite, "", {}, 0, kTileColor);
    RectTransform::Of(button.gameObject()).Stretch();
    Image& selected =
        InterfaceWidgets::CreateDecoration(root, "Selected", kHighlightSprite, {}, Color::White());
    selected.Rect().Stretch();
    // A new row starts unselected; the row component gets this object and can switch it on.
    selected.gameObject().SetActive(false);
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Frame", "", {{0, 0.5f}, {12, 0}, kRowFrameSize});
    // A child of the frame rather than of the row, so it stays centred in the frame and goes
    // wherever the frame goes.
    Image& icon = InterfaceWidgets::CreateDecoration(frame.gameObject(), "Icon", "",
                                                     {{0.5f, 0.5f}, {0, 0}, {100, 100}});
    icon.SetPreserveAspect(true);
    Text& name = InterfaceWidgets::CreateLabel(
        root, "Name", "", kSmallFontSize, {{0, 0.5f}, {kRowTextLeft, 30}, {440, 60}}, TextAlignment::Left);
    Text& level = InterfaceWidgets::CreateLabel(
        root, "Level", "", kSmallFontSize, {{0, 0.5f}, {kRowTextLeft, -30}, {120, 60}}, TextAlignment::Left);
    level.SetColor(kLevelColor);
    ItemViews::StatDisplays stats;
    stats.emplace_back(Stat::Health, CreateStatLine(root, "HealthStat", kHealthIcon,
                                                    {{0, 0.5f}, {620, 32}, kRowStatSize}, 36));
    stats.emplace_back(Stat::Strength, CreateStatLine(root, "StrengthStat", kStrengthIcon,
                                                      {{0, 0.5f}, {620, -32}, kRowStatSize}, 36));
    // The tick and its label share one parent, so the row can show or hide both through a single
    // object. Inside its 150 the tick takes 56 and the label the 88 from 62 on.
    GameObject& worn = CreateUiObject(root, "Worn");
    InterfaceWidgets::Place(worn, {{1, 0.5f}, {-14, 0}, {150, 100}});
    InterfaceWidgets::CreateDecoration(worn, "Check", kWornSprite, {{0, 0.5f}, {0, 0}, {56, 56}})
        .SetPreserveAspect(true);
    InterfaceWidgets::CreateLabel(worn, "Label", "Worn", 36, {{0, 0.5f}, {62, 0}, {88, 60}},
                                  TextAlignment::Left)
        .SetColor(kWornColor);

    auto* row = root.AddComponent<EquippableItemRowUI>();
    row->SetButton(&button);
    row->SetItemIcon(&icon);
    row->SetItemFrameImage(&frame);
    row->SetItemNameText(&name);
    row->SetItemLevelText(&level);
    row->SetItemSelectedImage(&selected.gameObject());
    row->SetEquippedText(&worn);
    row->SetStatDisplays(std::move(stats));
}

constexpr Vec2 kSlotSize{210, 210};
constexpr float kSlotSpacing = 24;
constexpr int kSlotColumns = 4;
constexpr float kSlotsTop = 430;

// Builds one slot whose top edge is centred on the given position, measured from the middle of the
// parent's top edge. The slot's enum name goes into both the object's name and the path of its
// outline picture: "Weapon" gives "WeaponSlot" and "Icons/Slots/Weapon". Renaming an enum value
// therefore also calls for a picture under the new name.
ItemSlotUI& CreateSlot(GameObject& parent, Enums::ItemSlots slot, Vec2 position) {
    const std::string name = Enums::GetEnumName(slot);
    Button& button = InterfaceWidgets::CreateButton(parent, name + "Slot", Style::kButtonSprite, "",
                                                    {{0.5f, 1}, position, kSlotSize}, 0, kTileColor);
    GameObject& root = button.gameObject();
    // The order of creation is the order of drawing: grade frame, outline, item picture, level
    // badge and, over them all, the selection frame. Creating the frame earlier would let the
    // picture and the badge cover it.
    Image& background = InterfaceWidgets::CreateDecoration(root, "GradeFrame", "", {});
    background.Rect().Stretch(8);
    Image& outline = InterfaceWidgets::CreateDecoration(root, "EmptySlot", "Icons/Slots/" + name,
                                                        {{0.5f, 0.5f}, {0, 0}, {130, 130}}, kEmptySlotColor);
    outline.SetPreserveAspect(true);
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0.5f, 0.5f}, {0, 8}, {140, 140}});
    icon.SetPreserveAspect(true);
    // The level on a dark badge in the corner, readable over every grade's frame.
    Image& badge = InterfaceWidgets::CreateDecoration(root, "LevelBadge", Style::kButtonSprite,
                                                      {{1, 0}, {-10, 10}, {90, 54}}, {0, 0, 0, 0.7f});
    // A child of the badge, filling it, so hiding the badge hides the level too.
    Text& level = InterfaceWidgets::CreateLabel(badge.gameObject(), "Level", "", kSmallFontSize, {});
    level.Rect().Stretch();
    level.SetColor(kLevelColor);
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Selected", kHighlightSprite, {});
    frame.Rect().Stretch();
    auto* slotUI = root.AddComponent<ItemSlotUI>();
    slotUI->SetSlot(slot);
    slotUI->SetButton(&button);
    slotUI->SetSlotImage(&icon);
    slotUI->SetSlotBackgroundImage(&background);
    slotUI->SetEmptySlotImage(&outline.gameObject());
    slotUI->SetItemLevelText(&level, &badge.gameObject());
    slotUI->SetSlotFrameImage(&frame.gameObject());
    // Puts the slot in its empty state, so it comes after the setters: the component has to know
    // its parts before it can switch them.
    slotUI->HideSlotUI();
    return *slotUI;
}

// Stacks the window from the top edge down: unit name from 165 to 249, class from 250 to 306, item
// totals from 320 to 410, then the slots from 430. The name and class are 600 wide and centred,
// covering 220 to 820, which keeps them clear of the arrow buttons that end at 170 and begin again
// at 870.
void BuildInventoryWindow(GameObject& canvas) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "InventoryWindow", {kPanelWidth, kPanelHeight}, "Inventory", kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<InventoryWindow>();

    window.SetPrevUnitButton(&InterfaceWidgets::CreateButton(panel, "PreviousButton", Style::kButtonSprite,
                                                             "<", {{0, 1}, {40, -170}, {130, 130}},
                                                             Style::kTitleFontSize, Style::kHudButtonColor));
    window.SetNextUnitButton(&InterfaceWidgets::CreateButton(panel, "NextButton", Style::kButtonSprite, ">",
                                                             {{1, 1}, {-40, -170}, {130, 130}},
                                                             Style::kTitleFontSize, Style::kHudButtonColor));
    window.SetUnitNameText(&InterfaceWidgets::CreateLabel(panel, "UnitName", "", Style::kTitleFontSize,
                                                          {{0.5f, 1}, {0, -165}, {600, 84}}));
    Text& itemClass = InterfaceWidgets::CreateLabel(panel, "UnitClass", "", kSmallFontSize,
                                                    {{0.5f, 1}, {0, -250}, {600, 56}});
    itemClass.SetColor({0.8f, 0.8f, 0.85f, 1});
    window.SetUnitClassText(&itemClass);

    GameObject& totals = CreateUiObject(panel, "ItemTotals");
    InterfaceWidgets::Place(totals, {{0.5f, 1}, {0, -320}, {880, 90}});
    ItemViews::StatDisplays stats;
    // The two totals are anchored to opposite sides of the 880 wide block, 60 in from each, which
    // leaves 120 between them.
    stats.emplace_back(Stat::Health, CreateStatLine(totals, "HealthTotal", kHealthIcon,
                                                    {{0, 0.5f}, {60, 0}, {320, 80}}, Style::kButtonFontSize));
    stats.emplace_back(Stat::Strength,
                       CreateStatLine(totals, "StrengthTotal", kStrengthIcon,
                                      {{1, 0.5f}, {-60, 0}, {320, 80}}, Style::kButtonFontSize));
    window.SetStatDisplays(std::move(stats));

    GameObject& slots = CreateUiObject(panel, "Slots");
    // The holder covers the whole panel, so slot positions anchored to its top edge are also
    // distances from the panel's top edge.
    RectTransform::Of(slots).Stretch();
    // The width of a full line of slots: 4 * 210 + 3 * 24 = 912. It is used to centre the columns
    // about the panel's middle.
    const float width = kSlotSize.x * kSlotColumns + kSlotSpacing * (kSlotColumns - 1);
    int index = 0;
    for (const auto slot : Enums::GetEnumValues<Enums::ItemSlots>()) {
        const int column = index % kSlotColumns;
        const int row = index / kSlotColumns;
        // The x is a slot's centre and the y its top edge. The columns fall at -351, -117, 117 and
        // 351, a step of 234; the first row is at -430 and the second at -664. Slot number 5, for
        // example, is column 1 of row 1, at (-117, -664).
        const Vec2 position{
            -width / 2 + kSlotSize.x / 2 + static_cast<float>(column) * (kSlotSize.x + kSlotSpacing),
            -kSlotsTop - static_cast<float>(row) * (kSlotSize.y + kSlotSpacing)};
        window.SetItemSlot(slot, &CreateSlot(slots, slot, position));
        ++index;
    }

    // Room is kept for two rows of slots, whatever the enum holds: 430 + 420 + 24 + 30 = 904. That
    // fits up to eight slots; a ninth would start a third row on top of the list, so this sum and
    // the list's height would have to change with it.
    const float listTop = kSlotsTop + 2 * kSlotSize.y + kSlotSpacing + 30;
    // The 200 left at the bottom is for the buttons, which reach from 50 to 180.
    const ScrollList list = CreateScrollList(panel, "ItemsView", listTop, 200, 40, kRowSize.y);
    auto* layout = list.content->AddComponent<ListLayout>();
    layout->SetFitContent(true);
    layout->SetSpacing(10);
    layout->SetPadding({0, 0, 0, 0});
    // Hung on the view and not on the content, where the list layout would treat it as one more
    // row and it would scroll away.
    Text& empty = InterfaceWidgets::CreateLabel(*list.view, "NoItems", "No items of this class yet",
                                                Style::kBodyFontSize, {{0.5f, 0.5f}, {0, 0}, {800, 80}});
    empty.SetColor({0.8f, 0.8f, 0.85f, 1});
    window.SetEmptyListText(&empty.gameObject());
    window.SetItemRowsParent(list.content);
    window.SetScroll(list.scroll);
    window.SetEquippableItemRowUITemplate(TemplateRef{kItemRowTemplate});

    window.SetEquipButton(&InterfaceWidgets::CreateButtonWithText(
        panel, "EquipButton", Style::kButtonSprite, std::string(GameTexts::EQUIP_BUTTON),
        {{0, 0}, {40, 50}, {620, 130}}, kSmallFontSize, Style::kConfirmColor));
    // Takes exactly the rectangle of the equip button, so the two are alternatives: with both
    // active, this one would cover the other.
    window.SetUnequipButton(&InterfaceWidgets::CreateButton(panel, "UnequipButton", Style::kButtonSprite,
                                                            "Unequip", {{0, 0}, {40, 50}, {620, 130}},
                                                            Style::kButtonFontSize, Style::kDeclineColor));
    // Starts 20 to the right of the pair above: they end at 40 + 620 = 660, and this one begins at
    // 1040 - 40 - 320 = 680.
    window.SetUpgradeItemButton(&InterfaceWidgets::CreateButton(
        panel, "UpgradeItemButton", Style::kButtonSprite, "Upgrade", {{1, 0}, {-40, 50}, {320, 130}},
        Style::kButtonFontSize, Style::kHudButtonColor));
}

// --- Collections window ----------------------------------------------------------------------

constexpr Vec2 kCollectionTileSize{300, 310};
constexpr float kCollectionTileSpacing = 20;
constexpr int kCollectionColumns = 3;
constexpr Vec2 kTabSize{290, 130};
constexpr std::size_t kTileNameCharacters = 14;

// Builds one album tile of 300 by 310. The picture covers 14 to 194 from the top and the name the
// lowest 8 to 112, which is 198 to 302 from the top, so only 4 separate them; a taller name box
// would run into the picture.
void BuildCollectionTile(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kCollectionTileSize);
    InterfaceWidgets::CreateDecoration(root, "Background", Style::kButtonSprite, {}, kTileColor)
        .Rect()
        .Stretch();
    Image& icon = InterfaceWidgets::CreateDecoration(root, "Icon", "", {{0.5f, 1}, {0, -14}, {180, 180}});
    icon.SetPreserveAspect(true);
    Text& name = InterfaceWidgets::CreateLabel(root, "Name", "", 36,
                                               {{0.5f, 0}, {0, 8}, {kCollectionTileSize.x - 16, 104}});
    // Drawn over the picture and the name because it is created last, and faint enough for them to
    // show through. The tile component receives it as its inactive panel.
    Image& locked = InterfaceWidgets::CreateDecoration(root, "Locked", kLockSprite,
                                                       {{0.5f, 0.5f}, {0, 0}, {150, 150}}, {1, 1, 1, 0.35f});
    locked.SetPreserveAspect(true);
    auto* tile = root.AddComponent<CollectionItemTile>();
    tile->SetIcon(&icon);
    tile->SetDescText(&name);
    tile->SetInactivePanel(&locked.gameObject());
    tile->SetCharactersPerLine(kTileNameCharacters);
}

// The root is itself the tab's picture and button, unlike the item row, whose button is a child.
// The label starts empty and is handed over with the button for the text to be filled in later.
void BuildCollectionTab(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta(kTabSize);
    auto* image = root.AddComponent<Image>();
    image->SetSprite(Style::kButtonSprite);
    image->SetColor(kTabColor);
    auto* button = root.AddComponent<Button>();
    button->SetTargetGraphic(image);
    Text& label = orc::CreateText(root, "Label", "");
    label.Rect().Stretch(8);
    label.SetFontSize(Style::kButtonFontSize);
    label.SetColor(Style::kTextColor);
    // The label covers nearly the whole tab, so it is kept out of hit tests and a press lands on
    // the tab's own image.
    label.SetRaycastTarget(false);
    root.AddComponent<CanvasGroup>();
    auto* tab = root.AddComponent<ButtonWithText>();
    tab->SetButton(button);
    tab->SetText(&label);
}

void BuildCollectionsWindow(GameObject& canvas) {
    const WindowFrame frame = WindowFrame::Create(canvas, "CollectionsWindow", {kPanelWidth, kPanelHeight},
                                                  "Collections", kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<CollectionsWindow>();
    GameObject& tabs = CreateUiObject(panel, "Tabs");
    // Space for three tabs and the two gaps between them: 3 * 290 + 2 * 20 = 910. A fourth would
    // need 1220, more than the panel's 1040, so adding one means narrower tabs or another
    // arrangement.
    const float tabsWidth = kTabSize.x * 3 + 20 * 2;
    InterfaceWidgets::Place(tabs, {{0.5f, 1}, {0, -170}, {tabsWidth, kTabSize.y}});
    auto* row = tabs.AddComponent<ListLayout>();
    row->SetAxis(ListAxis::Horizontal);
    row->SetSpacing(20);
    window.SetTabsParent(&tabs);
    window.SetTabButtonTemplate(TemplateRef{kCollectionTabTemplate});
    // The first colour is the one the tab template is built with, so a fresh tab already looks
    // like one that is not current.
    window.SetTabColors(kTabColor, kCurrentTabColor);

    // The tabs end at 170 + 130 = 300, and the view starts 20 below them. A wheel notch is given
    // as the height of a tile, without the gap of 20 between rows.
    const ScrollList list = CreateScrollList(panel, "TilesView", 320, 40, 40, kCollectionTileSize.y);
    auto* grid = list.content->AddComponent<GridLayout>();
    grid->SetCellSize(kCollectionTileSize);
    grid->SetSpacing({kCollectionTileSpacing, kCollectionTileSpacing});
    // Three columns fill the view exactly: 3 * 300 + 2 * 20 = 940, and the side padding of 10 on
    // each edge makes up the view's 960. A wider tile or gap needs fewer columns or less padding.
    grid->SetColumns(kCollectionColumns);
    grid->SetPadding({10, 10, 20, 20});
    grid->SetFitContent(true);
    window.SetTilesParent(list.content);
    window.SetScrollbar(list.scroll);
    window.SetCollectionItemTileTemplate(TemplateRef{kCollectionTileTemplate});
}

}  // namespace

GameObject& BuildItemWindowsCanvas(World& world) {
    // Registration comes before the windows are built, so the names they are given already have a
    // builder behind them.
    world.templates().Register(kItemRowTemplate, BuildItemRow);
    world.templates().Register(kCollectionTileTemplate, BuildCollectionTile);
    world.templates().Register(kCollectionTabTemplate, BuildCollectionTab);
    return BuildWindowsCanvas(world, "ItemWindowsCanvas", kItemWindowsSortOrder, [&](GameObject& canvas) {
        BuildInventoryWindow(canvas);
        BuildCollectionsWindow(canvas);
    });
}

}  // namespace orc::game
