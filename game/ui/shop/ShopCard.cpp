/*
 * Runs a shop card that sells a stack of one resource for another. Awake connects the buy button,
 * follows the wallet's amount of the price resource and writes the card's texts. A press only
 * opens a question; its confirmation leads to OnPurchaseComplete, which moves the resources
 * through the hub. The button's state is a hint for the player, while the spending call decides
 * whether the purchase happens.
 */
#include "game/ui/shop/ShopCard.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameTexts.h"
#include "game/core/Sprites.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

namespace {

constexpr const char* kBuyQuestion = "Do you really want to buy this item?";

}  // namespace

void ShopCard::Awake() {
    if (ButtonWithText* button = _buyButton.Get())
        _clicked = button->OnClickAction.Connect([this] { TryBuyProduct(); });
    if (GlobalControl* hub = KingdomHub()) {
        // Only the price's resource is followed, as the amount of the sold one has no effect on
        // the button.
        if (GameResource* price = hub->GetGameResource(cost.resourceType))
            _costChanged = price->OnResourceAmountChanged.Connect(
                [this](GameResource& changed) { RefreshBuyButton(changed); });
    }
    InitShopItem();
}

void ShopCard::OnDestroy() {
    _clicked.Disconnect();
    _costChanged.Disconnect();
}

// Runs once, from Awake, so a product set later would not reach the texts. A stack of 50 Crystals
// reads "50 Crystals" and "Stack of Crystals".
void ShopCard::InitShopItem() {
    if (Text* label = _costText.Get())
        label->SetText(std::to_string(cost.amount) + " " +
                       std::string(Sprites::GetResourceSprite(cost.resourceType)));
    if (Image* icon = _icon.Get()) {
        const std::string* sprite = GameResourcesDatabase::GetResourceIcon(resource.resourceType);
        // A resource without an icon entry falls back to its enum name as the sprite's name.
        icon->SetSprite(sprite != nullptr ? *sprite : Enums::GetEnumName(resource.resourceType));
    }
    const std::string name = Enums::GetEnumName(resource.resourceType);
    if (Text* label = _amountText.Get())
        label->SetText(std::to_string(resource.amount) + " " + name);
    if (Text* label = _descText.Get())
        label->SetText("Stack of " + name);
}

// Only the amount is compared, so the caller has to pass the resource the price is in.
void ShopCard::RefreshBuyButton(const GameResource& playerResource) {
    if (ButtonWithText* button = _buyButton.Get())
        button->RefreshButtonState(playerResource.HasEnoughResource(cost.amount));
}

void ShopCard::RefreshShopCard() {
    GlobalControl* hub = KingdomHub();
    // With no hub or no such resource the price can't be paid, so the button is turned off.
    if (const GameResource* price = hub != nullptr ? hub->GetGameResource(cost.resourceType) : nullptr)
        RefreshBuyButton(*price);
    else if (ButtonWithText* button = _buyButton.Get())
        button->RefreshButtonState(false);
}

void ShopCard::TryBuyProduct() {
    YesNoPopupWindow* question = FindSceneWindow<YesNoPopupWindow>(world());
    if (question == nullptr)
        return;
    Message message;
    message.MessageBody = kBuyQuestion;
    message.ConfirmButtonText = std::string(GameTexts::YES_BUTTON);
    message.DeclineButtonText = std::string(GameTexts::CANCEL_BUTTON);
    // The question may outlive the card; the Ref lets a late "Yes" do nothing.
    Ref<ShopCard> self(this);
    message.OnPopupConfirmAction = [self] {
        if (ShopCard* card = self.Get())
            card->OnPurchaseComplete();
    };
    question->ShowPopup(std::move(message));
}

void ShopCard::OnPurchaseComplete() {
    GlobalControl* hub = KingdomHub();
    if (hub == nullptr)
        return;
    // The price is taken first: the balance may have fallen below it while the question was up.
    if (!hub->TrySpendResource(cost.resourceType, cost.amount)) {
        Log::Info("[Shop] Not enough " + Enums::GetEnumName(cost.resourceType) + " for " +
                  std::to_string(resource.amount) + " " + Enums::GetEnumName(resource.resourceType) +
                  "; nothing was bought");
        return;
    }
    // Reached only after the price was paid, so a refused payment leaves both amounts unchanged.
    hub->AddResource(resource.resourceType, resource.amount);
    AnalyticsEventsManager::SendButtonClickedEvent("buy_shop_product");
}

}  // namespace orc::game
