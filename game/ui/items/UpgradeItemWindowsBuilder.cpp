/*
 * Builds the upgrade window, with a slot for the item and three for materials, and the selection
 * window with its scrolling list of rows. The entry point registers the row's template by name and
 * then builds both windows on one canvas. The item slot and the material slots come from the same
 * function template, which differs only in the component it adds. The builders place the parts and
 * pass them to the window components, leaving the name, chance and risk texts empty.
 */
#include "game/ui/items/UpgradeItemWindowsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/items/SelectItemRowUI.h"
#include "game/items/SelectItemSlotUI.h"
#include "game/items/SelectItemWindow.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;
using SlotType = Enums::UpgradeSlotType;

// Registered and referred to through this one constant; the selection window knows its row only by
// this name.
constexpr const char* kRowTemplate = "UI/SelectItemRow";
constexpr const char* kWatermarkSprite = "UI/Plus";

// Above the inventory and unit windows it is opened from, below the shared popups.
constexpr int kUpgradeWindowsSortOrder = 70;

constexpr Vec2 kTitleSize{700, 110};
constexpr Color kSlotColor{0.24f, 0.2f, 0.16f, 1};
constexpr Color kWatermarkColor{1, 1, 1, 0.25f};
constexpr Color kRiskColor{1.0f, 0.62f, 0.45f, 1};
constexpr Color kChanceColor{0.75f, 0.95f, 0.7f, 1};

// --- Upgrade window ---------------------------------------------------------------------------

constexpr Vec2 kUpgradePanelSize{1000, 1280};
constexpr Vec2 kItemSlotSize{300, 300};
constexpr float kItemSlotTop = 170;
constexpr Vec2 kMaterialSlotSize{240, 240};
constexpr float kMaterialSlotTop = 740;
constexpr float kMaterialSlotStep = 300;
constexpr Vec2 kUpgradeButtonSize{440, 140};

// A place of the window: a button showing the chosen item's picture in its grade frame, or a
// faint plus while empty, with the place's name below it.
template <typename SlotUI>
SlotUI& CreateSlot(GameObject& panel, std::string name, std::string caption, Vec2 size, Vec2 topCentre) {
    // The component type given as SlotUI must have the four setters called at the end, for the
    // picture, the watermark, the frame and the button. The position is the middle of the slot's
    // top edge, measured from the middle of the panel's top edge.
    Button& button = InterfaceWidgets::CreateButton(panel, std::move(name), Style::kButtonSprite, "",
                                                    {{0.5f, 1}, topCentre, size}, 0, kSlotColor);
    GameObject& root = button.gameObject();
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Frame", "", {});
    frame.Rect().Stretch(6);
    // Insets grow with the slot, so both sizes keep the same look. At 300 the picture is inset by
    // 48 and the plus by 90; at 240 they are inset by 38.4 and 72.
    const float inset = size.x * 0.16f;
    Image& watermark =
        InterfaceWidgets::CreateDecoration(root, "Watermark", kWatermarkSprite, {}, kWatermarkColor);
    watermark.Rect().Stretch(size.x * 0.3f);
    watermark.SetPreserveAspect(true);
    Image& icon = InterfaceWidgets::CreateDecoration(root, "ItemImage", "", {});
    icon.Rect().Stretch(inset);
    icon.SetPreserveAspect(true);
    // The caption belongs to the panel, not to the button, and sits 6 below the slot. Its name is
    // read back from the object because the parameter was moved from above. It is 40 wider than
    // the slot, so material captions are 280 wide and stay 20 apart at a step of 300.
    InterfaceWidgets::CreateLabel(panel, root.Name() + "Caption", std::move(caption), Style::kCaptionFontSize,
                                  {{0.5f, 1}, {topCentre.x, topCentre.y - size.y - 6}, {size.x + 40, 54}});
    auto* slot = root.AddComponent<SlotUI>();
    slot->SetItemImage(&icon);
    slot->SetItemWatermarkImage(&watermark);
    slot->SetItemFrameImage(&frame);
    slot->SetSelectButton(&button);
    return *slot;
}

// The blocks follow closely from the top: item slot 170 to 470, its caption to 530, name 540 to
// 610, chance 616 to 676, risk 680 to 730, materials from 740 with captions ending at 1040. The
// upgrade button begins at 1280 - 190 = 1090, so there are 50 to spare below the captions.
void BuildUpgradeItemWindow(GameObject& canvas) {
    const WindowFrame frame =
        WindowFrame::Create(canvas, "UpgradeItemWindow", kUpgradePanelSize, "Upgrade item", kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<UpgradeItemWindow>();

    auto& item =
        CreateSlot<SelectEquippableItemSlotUI>(panel, "ItemSlot", "Item", kItemSlotSize, {0, -kItemSlotTop});
    window.SetUpgradeItemSlot(SlotType::Item, &item);
    window.SetItemNameText(&InterfaceWidgets::CreateLabel(panel, "ItemName", "", Style::kButtonFontSize,
                                                          {{0.5f, 1}, {0, -540}, {900, 70}}));
    Text& chance = InterfaceWidgets::CreateLabel(panel, "Chance", "", Style::kBodyFontSize,
                                                 {{0.5f, 1}, {0, -616}, {900, 60}});
    chance.SetColor(kChanceColor);
    window.SetChanceText(&chance);
    Text& risk = InterfaceWidgets::CreateLabel(panel, "Risk", "", Style::kCaptionFontSize,
                                               {{0.5f, 1}, {0, -680}, {900, 50}});
    risk.SetColor(kRiskColor);
    window.SetRiskText(&risk);

    struct Material {
        // The key under which the window keeps the slot; the filter after it is what the slot is
        // told to select by. They are different enums, so each entry has to pair them correctly.
        SlotType type;
        Enums::FunctionalItemTypes filter;
        const char* name;
        const char* caption;
    };
    const Material materials[] = {
        {SlotType::UpgradeScroll, Enums::FunctionalItemTypes::UpgradeScroll, "ScrollSlot", "Scroll"},
        {SlotType::UpgradeModifier, Enums::FunctionalItemTypes::UpgradeModifier, "ModifierSlot", "Modifier"},
        {SlotType::UpgradeStone, Enums::FunctionalItemTypes::UpgradeStone, "StoneSlot", "Stone"},
    };
    // Three slots at -300, 0 and 300, centred on the panel. The start is one step to the left
    // because there are three entries; another count needs another start.
    float x = -kMaterialSlotStep;
    for (const Material& material : materials) {
        auto& slot = CreateSlot<SelectFunctionalItemSlotUI>(panel, material.name, material.caption,
                                                            kMaterialSlotSize, {x, -kMaterialSlotTop});
        slot.SetSelectFilter(material.filter);
        window.SetUpgradeItemSlot(material.type, &slot);
        x += kMaterialSlotStep;
    }
    window.SetUpgradeButton(&InterfaceWidgets::CreateButtonWithText(
        panel, "UpgradeButton", Style::kButtonSprite, "Upgrade", {{0.5f, 0}, {0, 50}, kUpgradeButtonSize}, 0,
        Style::kConfirmColor));
}

// --- Selection window -------------------------------------------------------------------------

constexpr Vec2 kSelectPanelSize{1000, 1500};
constexpr float kListTop = 170;
constexpr float kListBottom = 40;
constexpr float kListMargin = 40;
constexpr float kRowHeight = 150;
constexpr float kRowSpacing = 12;
constexpr Vec2 kRowFrameSize{130, 130};

// The row stretches across its parent and hangs from the top with a fixed height of 150. The frame
// covers 14 to 144 and the name starts at 170, ending at 890, just inside the 896 that the list's
// padding leaves of the 920 wide view.
void BuildSelectItemRow(GameObject& root) {
    RectTransform& rect = RectTransform::Of(root);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, kRowHeight});
    Button& button = InterfaceWidgets::CreateButton(root, "SelectItemButton", Style::kButtonSprite, "", {}, 0,
                                                    Style::kBarBackground);
    RectTransform::Of(button.gameObject()).Stretch();
    Image& frame = InterfaceWidgets::CreateDecoration(root, "Frame", "", {{0, 0.5f}, {14, 0}, kRowFrameSize});
    Image& icon = InterfaceWidgets::CreateDecoration(frame.gameObject(), "Icon", "", {});
    // Leaves a picture of 98 by 98 within the frame of 130.
    icon.Rect().Stretch(16);
    icon.SetPreserveAspect(true);
    Text& name = InterfaceWidgets::CreateLabel(root, "Name", "", Style::kButtonFontSize,
                                               {{0, 0.5f}, {170, 0}, {720, 80}}, TextAlignment::Left);
    auto* row = root.AddComponent<SelectItemRowUI>();
    row->SetItemIcon(&icon);
    row->SetItemFrameImage(&frame);
    row->SetItemNameText(&name);
    row->SetSelectItemButton(&button);
}

void BuildSelectItemWindow(GameObject& canvas) {
    const WindowFrame frame = WindowFrame::Create(canvas, "SelectItemWindow", kSelectPanelSize,
                                                  SelectItemWindow::kEquippableTitle, kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<SelectItemWindow>();
    // The title is handed over too, so its text can be replaced after building; the equippable
    // title is only what it starts with.
    window.SetTitleText(frame.title);

    // The rows scroll inside a view that takes the drag and the wheel between them too.
    Image& view = InterfaceWidgets::CreateDecoration(panel, "ItemList", "", {}, {0, 0, 0, 0.15f});
    RectTransform& viewRect = view.Rect();
    viewRect.SetAnchors({0, 0}, {1, 1});
    // On the panel of 1000 by 1500 this gives a view of 920 by 1290. Its centre moves by (40 -
    // 170) / 2 = -65, which keeps 170 free above for the title and 40 below.
    viewRect.SetSizeDelta({-2 * kListMargin, -(kListTop + kListBottom)});
    viewRect.SetAnchoredPosition({0, (kListBottom - kListTop) / 2});
    auto [scroll, content] = InterfaceWidgets::MakeScrollingList(view);
    auto* list = content.AddComponent<ListLayout>();
    list->SetFitContent(true);
    list->SetSpacing(kRowSpacing);
    list->SetPadding({12, 12, 12, 12});

    // A child of the view, so the list layout on the content does not count it as a row.
    Text& empty = InterfaceWidgets::CreateLabel(view.gameObject(), "NothingToChoose", "",
                                                Style::kBodyFontSize, {{0.5f, 1}, {0, -60}, {860, 140}});
    // It starts hidden and without words. The window gets the text itself rather than its object,
    // so it can both set the message and show it.
    empty.gameObject().SetActive(false);

    window.SetSelectItemRowTemplate(TemplateRef{kRowTemplate});
    window.SetItemList(scroll);
    window.SetRowsParent(&content);
    window.SetEmptyListText(&empty);
}

}  // namespace

GameObject& BuildUpgradeItemWindowsCanvas(World& world) {
    world.templates().Register(kRowTemplate, BuildSelectItemRow);
    return BuildWindowsCanvas(world, "UpgradeItemWindowsCanvas", kUpgradeWindowsSortOrder,
                              [&](GameObject& canvas) {
                                  BuildUpgradeItemWindow(canvas);
                                  // Last, so it shows over the upgrade window it is opened from.
                                  BuildSelectItemWindow(canvas);
                              });
}

}  // namespace orc::game
