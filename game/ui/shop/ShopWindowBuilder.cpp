/*
 * Builds the shop window's object tree in code from the authored catalogue. BuildShopWindow lays
 * out the frame, a scrolling view and its content, then makes a tab and a category for each
 * authored entry; a category builds its own cards and wires them to their labels, icons and
 * buttons. The finished lists go to ShopWindow, which later switches categories by index. Sizes
 * and offsets come from the constants at the top, some derived from others, so changing one can
 * move several parts.
 */
#include "game/ui/shop/ShopWindowBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/WindowFrame.h"
#include "game/ui/WindowsCanvas.h"
#include "game/ui/shop/ShopCard.h"
#include "game/ui/shop/ShopChestCard.h"
#include "game/ui/shop/ShopController.h"
#include "game/ui/shop/ShopWindow.h"

namespace orc::game {

namespace {

using Style = InterfaceStyle;

// Above the HUD and the building windows, below the shared popups that the shop opens.
constexpr int kShopSortOrder = 60;

constexpr Vec2 kPanelSize{1000, 1640};
constexpr Vec2 kTitleSize{600, 110};
constexpr float kTabsTop = 170;
constexpr float kTabsHeight = 130;
constexpr float kTabSpacing = 20;
constexpr float kSideMargin = 40;
// The view starts 30 below the tabs: 170 + 130 + 30 = 330 from the panel's top.
constexpr float kListTop = kTabsTop + kTabsHeight + 30;
constexpr float kListBottom = 40;
constexpr float kCardSpacing = 20;
constexpr float kListPadding = 14;

constexpr float kChestCardHeight = 330;
constexpr float kResourceCardHeight = 240;
constexpr Vec2 kChestPictureSize{250, 250};
constexpr Vec2 kResourceIconSize{170, 170};
constexpr Vec2 kChestButtonSize{330, 120};
constexpr Vec2 kBuyButtonSize{300, 120};
// Left edges of the texts, clear of the pictures: a chest picture ends at 24 + 250 = 274, before
// 300, and a resource icon at 30 + 170 = 200, before 230. Widening a picture or its offset in the
// builders means moving these too.
constexpr float kTextLeft = 300;
constexpr float kResourceTextLeft = 230;

constexpr Color kCardColor{0.24f, 0.2f, 0.16f, 1};
constexpr Color kTabColor{0.25f, 0.3f, 0.42f, 1};
constexpr Color kCurrentTabColor{0.78f, 0.58f, 0.12f, 1};
constexpr Color kListColor{0, 0, 0, 0.15f};

// A card's background, its height `height` in the list (which stretches it across).
GameObject& CreateCardFrame(GameObject& list, std::string name, float height) {
    Image& card =
        InterfaceWidgets::CreateDecoration(list, std::move(name), Style::kButtonSprite, {}, kCardColor);
    RectTransform::Of(card.gameObject()).SetSizeDelta({0, height});
    return card.gameObject();
}

ShopChestCard& BuildChestCard(GameObject& list, const ShopChestCardData& data) {
    GameObject& card =
        CreateCardFrame(list, Enums::GetEnumName(data.lootBoxType) + "ChestCard", kChestCardHeight);
    InterfaceWidgets::CreateDecoration(card, "Picture", data.icon, {{0, 0.5f}, {24, 0}, kChestPictureSize})
        .SetPreserveAspect(true);
    InterfaceWidgets::CreateLabel(card, "Title", data.title, Style::kButtonFontSize,
                                  {{0, 1}, {kTextLeft, -24}, {640, 70}}, TextAlignment::Left);
    InterfaceWidgets::CreateLabel(card, "Description", data.description, Style::kCaptionFontSize,
                                  {{0, 1}, {kTextLeft, -100}, {620, 90}}, TextAlignment::TopLeft);
    ButtonWithText& button = InterfaceWidgets::CreateButtonWithText(
        card, "OpenButton", Style::kButtonSprite, "", {{1, 0}, {-24, 24}, kChestButtonSize},
        Style::kButtonFontSize, Style::kConfirmColor);
    auto* chest = card.AddComponent<ShopChestCard>();
    chest->SetLootBoxType(data.lootBoxType);
    chest->SetOpenLootboxButton(&button);
    return *chest;
}

ShopCard& BuildResourceCard(GameObject& list, const ShopResourceCardData& data, int index) {
    GameObject& card = CreateCardFrame(list, "ResourceCard" + std::to_string(index + 1), kResourceCardHeight);
    Image& icon =
        InterfaceWidgets::CreateDecoration(card, "Icon", "", {{0, 0.5f}, {30, 0}, kResourceIconSize});
    icon.SetPreserveAspect(true);
    Text& amount =
        InterfaceWidgets::CreateLabel(card, "Amount", "", Style::kButtonFontSize,
                                      {{0, 1}, {kResourceTextLeft, -40}, {380, 70}}, TextAlignment::Left);
    Text& description =
        InterfaceWidgets::CreateLabel(card, "Description", "", Style::kCaptionFontSize,
                                      {{0, 1}, {kResourceTextLeft, -120}, {380, 60}}, TextAlignment::Left);
    ButtonWithText& buy = InterfaceWidgets::CreateButtonWithText(
        card, "BuyButton", Style::kButtonSprite, "", {{1, 0.5f}, {-24, 0}, kBuyButtonSize},
        Style::kButtonFontSize, Style::kConfirmColor);
    auto* product = card.AddComponent<ShopCard>();
    product->SetProduct(data.resource, data.cost);
    product->SetIcon(&icon);
    product->SetAmountText(&amount);
    product->SetDescText(&description);
    // The button's own label doubles as the cost text, so the price has no separate label and the
    // button is created with an empty caption.
    product->SetCostText(buy.Label());
    product->SetBuyButton(&buy);
    return *product;
}

// A category's cards, listed one under another; hidden unless its tab is the current one.
ShopController& BuildCategory(GameObject& content, const ShopCategoryData& data) {
    GameObject& category = CreateUiObject(content, data.categoryName);
    RectTransform& rect = RectTransform::Of(category);
    // Anchored along the content's top edge and stretched across it with a zero size delta; the
    // list layout's fit then takes the height from the cards, so none is given here.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto* list = category.AddComponent<ListLayout>();
    list->SetSpacing(kCardSpacing);
    list->SetFitContent(true);
    // Both card types fit in one list as components; ShopController::Cards later finds their
    // IShopCard side and keeps this order, which is also the order of refreshing.
    std::vector<Ref<Component>> cards;
    ShopController* controller = nullptr;
    // A category holds one kind of card: resourceCards is not read for a chest category, nor
    // chestCards for any other.
    if (data.IsChestCategory()) {
        controller = category.AddComponent<ShopChestCardsController>();
        for (const ShopChestCardData& card : data.chestCards)
            cards.emplace_back(&BuildChestCard(category, card));
    } else {
        controller = category.AddComponent<ShopCardController>();
        for (std::size_t i = 0; i < data.resourceCards.size(); ++i)
            cards.emplace_back(&BuildResourceCard(category, data.resourceCards[i], static_cast<int>(i)));
    }
    controller->SetCards(std::move(cards));
    category.SetActive(false);
    return *controller;
}

Button& BuildTab(GameObject& panel, const ShopCategoryData& data, int index, int count) {
    // The tabs share what the side margins and the gaps between them leave: two tabs get (1000 -
    // 80 - 20) / 2 = 450 each, at x 40 and 510, so the last ends at 960, 40 short of the panel's
    // edge. The max keeps the divisor at 1 or more.
    const float width = (kPanelSize.x - 2 * kSideMargin - kTabSpacing * static_cast<float>(count - 1)) /
                        static_cast<float>(std::max(count, 1));
    const float x = kSideMargin + (width + kTabSpacing) * static_cast<float>(index);
    Button& tab = InterfaceWidgets::CreateButton(
        panel, data.categoryName + "Tab", Style::kButtonSprite, data.categoryName,
        {{0, 1}, {x, -kTabsTop}, {width, kTabsHeight}}, Style::kButtonFontSize, kTabColor);
    // The current tab shows by its colour, not greyed out like a button that cannot be pressed.
    tab.SetTransition(SelectionTransition::None);
    const float iconSide = kTabsHeight - 30;
    InterfaceWidgets::CreateDecoration(tab.gameObject(), "Icon", data.icon,
                                       {{0, 0.5f}, {20, 0}, {iconSide, iconSide}})
        .SetPreserveAspect(true);
    // The caption begins at 130, 10 past the icon's right edge of 20 + 100, and stops 10 before
    // the tab's: a tab 450 wide leaves 450 - 100 - 40 = 310 for it.
    if (Text* caption = InterfaceWidgets::CaptionOf(tab))
        caption->Rect().Place({0, 0.5f}, {iconSide + 30, 0}, {width - iconSide - 40, kTabsHeight - 16});
    return tab;
}

void BuildShopWindow(GameObject& canvas) {
    const WindowFrame frame = WindowFrame::Create(canvas, "ShopWindow", kPanelSize, "Shop", kTitleSize);
    GameObject& panel = *frame.panel;
    auto& window = frame.Attach<ShopWindow>();

    Image& view = InterfaceWidgets::CreateDecoration(panel, "CardsView", "", {}, kListColor);
    RectTransform& viewRect = view.Rect();
    viewRect.SetAnchors({0, 0}, {1, 1});
    viewRect.SetPivot({0.5f, 1});
    // With the anchors at the panel's corners the size is a delta from the panel's: 1000 - 80 =
    // 920 wide and 1640 - (330 + 40) = 1270 high. The pivot at the top centre makes the offset
    // below push the view down by kListTop, which leaves kListBottom free beneath it.
    viewRect.SetSizeDelta({-2 * kSideMargin, -(kListTop + kListBottom)});
    viewRect.SetAnchoredPosition({0, -kListTop});
    // The view catches the drags that scroll it.
    auto [scroll, content] = InterfaceWidgets::MakeScrollingList(view);
    auto* list = content.AddComponent<ListLayout>();
    list->SetFitContent(true);
    list->SetPadding({kListPadding, kListPadding, kListPadding, kListPadding});

    std::vector<Ref<Button>> tabs;
    std::vector<Ref<ShopController>> categories;
    const GameResourcesDatabase* database = GameResourcesDatabase::Current();
    // Without a database the window is still built, with no tabs or categories, and the setters
    // below get empty lists.
    if (database != nullptr) {
        const std::vector<ShopCategoryData>& authored = database->Catalogue().shopCategories;
        const int count = static_cast<int>(authored.size());
        for (int i = 0; i < count; ++i) {
            // Tab and category are made in the same pass, so both sit at the same index, which
            // ShopWindow relies on to match them.
            tabs.emplace_back(&BuildTab(panel, authored[static_cast<std::size_t>(i)], i, count));
            categories.emplace_back(&BuildCategory(content, authored[static_cast<std::size_t>(i)]));
        }
    }
    window.SetTabsButtons(std::move(tabs));
    window.SetProductsPerCategory(std::move(categories));
    window.SetScrollbar(scroll);
    window.SetTabColors(kTabColor, kCurrentTabColor);
}

}  // namespace

GameObject& BuildShopWindowCanvas(World& world) {
    return BuildWindowsCanvas(world, "ShopWindowCanvas", kShopSortOrder,
                              [&](GameObject& canvas) { BuildShopWindow(canvas); });
}

}  // namespace orc::game
