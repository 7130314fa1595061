// The bot opens the shop's free chest whenever it is ready, as a player drops in once a day: the
// shop button in the top bar, the chests' tab, the chest's button; the image popup that shows what
// the chest gave is acknowledged with the other popups.
#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalControl.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/TopBar.h"
#include "game/ui/shop/ShopChestCard.h"
#include "game/ui/shop/ShopWindow.h"

namespace orc::app {

namespace {

// Real seconds before the bot taps a shop button again that opened no shop.
constexpr double kShopRetrySeconds = 5.0;

bool FreeChestReady(const game::GlobalControl& hub) {
    return hub.NextFreeChestDate() < game::DateTime::Now();
}

// The free chest's card and the index of the category that holds it.
game::ShopChestCard* FreeChestCard(const game::ShopWindow& shop, int& category) {
    const auto& categories = shop.ProductsPerCategory();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const game::ShopController* controller = categories[i].Get();
        if (controller == nullptr)
            continue;
        for (game::IShopCard* card : controller->Cards()) {
            auto* chest = dynamic_cast<game::ShopChestCard*>(card);
            if (chest != nullptr && chest->IsFreeChest()) {
                category = static_cast<int>(i);
                return chest;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool Autoplay::OpenShopForFreeChest(World& world, game::GlobalControl& hub) {
    const double now = world.time().unscaledTime;
    if (shopOffersNoFreeChest_ || now < shopRetryAt_ || !FreeChestReady(hub))
        return false;
    const game::TopBar* bar = world.FindFirst<game::TopBar>();
    if (bar == nullptr || !AutoplayTaps::TapIfReady(world, bar->ShowShopButton()))
        return false;
    // The bar may not take taps yet, or the scene has no shop: the bot plays on meanwhile instead of
    // tapping the button at every turn.
    if (OpenWindow<game::ShopWindow>() == nullptr)
        shopRetryAt_ = now + kShopRetrySeconds;
    return true;
}

bool Autoplay::HandleShopWindow(World& world, game::GlobalControl& hub) {
    game::ShopWindow& shop = *game::ShopWindow::Instance();
    int category = 0;
    game::ShopChestCard* chest = FreeChestCard(shop, category);
    if (chest == nullptr && !shopOffersNoFreeChest_) {
        shopOffersNoFreeChest_ = true;
        Log::Info("[Autoplay] The shop has no free chest to open");
    }
    if (chest == nullptr || !FreeChestReady(hub))
        return AutoplayTaps::TapIfReady(world, shop.CloseButton());
    if (shop.CurrentCategoryIndex() != category) {
        const auto& tabs = shop.TabsButtons();
        return static_cast<std::size_t>(category) < tabs.size() &&
               AutoplayTaps::TapIfReady(world, tabs[static_cast<std::size_t>(category)].Get());
    }
    game::ButtonWithText* button = chest->OpenLootboxButton();
    if (button == nullptr || !AutoplayTaps::TapIfReady(world, button->GetButton()))
        return false;
    if (!FreeChestReady(hub)) {
        const game::OkPopupWithImage* popup = OpenWindow<game::OkPopupWithImage>();
        const Text* body = popup != nullptr ? popup->PopupBodyText() : nullptr;
        Event event;
        event.kind = Event::Kind::FreeChest;
        event.gameSeconds = world.time().time;
        event.collected = body != nullptr ? body->VisibleText() : std::string("no popup showed it");
        events_.push_back(std::move(event));
    }
    return true;
}

}  // namespace orc::app
