// The shop in the window with the mouse, as a player uses it: the shop button in the top bar, the
// free chest opened and its reward acknowledged, the resources' tab, the list scrolled with the wheel
// and by dragging, and a stack of wood bought after saying yes.
#include <gtest/gtest.h>

#include <optional>

#include "engine/camera/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/progression/UnitManager.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/TopBar.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/shop/ShopCard.h"
#include "game/ui/shop/ShopChestCard.h"
#include "game/ui/shop/ShopWindow.h"
#include "tests/support/client/ByMouseTest.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;
using Resource = Enums::ResourceType;

using ShopByMouseTest = ByMouseTest;

// Fully inside the screen, so the player sees all of it.
bool WhollyOnScreen(GameObject& object) {
    const std::optional<UiRect> rect = RectTransform::Of(object).ScreenRect();
    const float w = static_cast<float>(orc::Screen::Width()), h = static_cast<float>(orc::Screen::Height());
    return rect && rect->min.x >= 0 && rect->min.y >= 0 && rect->max.x <= w && rect->max.y <= h;
}

// Inside the list's view, so it is neither clipped nor hidden.
bool InsideView(GameObject& object, const game::ShopWindow& shop) {
    const auto rect = RectTransform::Of(object).ScreenRect();
    const auto view = RectTransform::Of(shop.Scrollbar()->gameObject()).ScreenRect();
    return rect && view && rect->min.y >= view->min.y - 1 && rect->max.y <= view->max.y + 1;
}

int RewardsHeld() {
    int held = static_cast<int>(game::GlobalControl::Instance()->GetInventory()->Items().size());
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
        held += game::UnitManager::Instance()->GetCurrentCards(unit);
    return held;
}

TEST_P(ShopByMouseTest, OpenTheFreeChestAndBuyAStackOfWood) {
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    auto* topBar = harness->world().FindFirst<game::TopBar>(true);
    ASSERT_NE(topBar, nullptr);
    ClickAndSettle(topBar->ShowShopButton());
    auto& shop = *game::ShopWindow::Instance();
    ASSERT_TRUE(shop.IsVisible()) << "the shop button opens the shop";
    // The panel (the close button's parent) fits the window.
    EXPECT_TRUE(WhollyOnScreen(shop.CloseButton()->transform().Parent()->gameObject()));
    Look("shop-chests");

    game::ShopChestCard* free = nullptr;
    for (auto* card : harness->world().FindAll<game::ShopChestCard>())
        if (card->IsFreeChest())
            free = card;
    ASSERT_NE(free, nullptr);
    ASSERT_TRUE(InsideView(free->OpenLootboxButton()->gameObject(), shop));
    const int held = RewardsHeld();
    ClickAndSettle(free->OpenLootboxButton());
    EXPECT_EQ(RewardsHeld(), held + 1) << "the free chest gave a card or an item";
    auto& popup = *game::OkPopupWithImage::Instance();
    ASSERT_TRUE(popup.IsVisible());
    Look("shop-chest-reward");
    ClickAndSettle(popup.ConfirmButton());
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_GT(hub.NextFreeChestDate(), game::DateTime::Now().AddHours(23));
    EXPECT_FALSE(free->OpenLootboxButton()->Group().Interactable());

    // The resources: the list is longer than the view; the wheel and a drag bring its end up.
    ClickAndSettle(shop.TabsButtons()[1].Get());
    ASSERT_EQ(shop.CurrentCategoryIndex(), 1);
    Look("shop-resources");
    std::vector<game::ShopCard*> cards = harness->world().FindAll<game::ShopCard>();
    ASSERT_GE(cards.size(), 2u);
    // The lowest card of the list.
    game::ShopCard* last = cards.front();
    for (auto* card : cards)
        if (RectTransform::Of(card->gameObject()).ScreenRect()->min.y <
            RectTransform::Of(last->gameObject()).ScreenRect()->min.y)
            last = card;
    game::ShopCard* wood = nullptr;
    for (auto* card : cards)
        if (card->Resource().resourceType == Resource::Wood && card->Cost().resourceType == Resource::Gold)
            wood = card;
    ASSERT_NE(wood, nullptr);
    const auto view = RectTransform::Of(shop.Scrollbar()->gameObject()).ScreenRect();
    ASSERT_TRUE(view.has_value());
    const Vec2 middle = view->Center();
    if (!InsideView(last->gameObject(), shop)) {
        SdlPointer(*harness).Wheel(middle, -10);
        EXPECT_TRUE(InsideView(last->gameObject(), shop)) << "the wheel scrolls to the end of the list";
        Look("shop-resources-scrolled");
        SdlPointer(*harness).Drag(middle, middle - Vec2{0, view->Size().y * 0.8f});
        EXPECT_TRUE(InsideView(wood->gameObject(), shop)) << "dragging down brings the start back";
    }

    const int gold = hub.GetGameResource(Resource::Gold)->GetResourceAmount();
    const int woodHeld = hub.GetGameResource(Resource::Wood)->GetResourceAmount();
    ASSERT_GE(gold, wood->Cost().amount) << "a new game can pay for the first card";
    ClickAndSettle(wood->BuyButton());
    auto& question = *game::YesNoPopupWindow::Instance();
    ASSERT_TRUE(question.IsVisible());
    Look("shop-buy-question");
    ClickAndSettle(question.ConfirmButton());
    EXPECT_EQ(hub.GetGameResource(Resource::Gold)->GetResourceAmount(), gold - wood->Cost().amount);
    EXPECT_EQ(hub.GetGameResource(Resource::Wood)->GetResourceAmount(), woodHeld + wood->Resource().amount);

    ClickAndSettle(shop.CloseButton());
    EXPECT_FALSE(shop.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopByMouseTest, PortraitAndLandscape(), WindowSizeName);

}  // namespace
}  // namespace orc::app::testing
