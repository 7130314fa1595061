#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/ShopData.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/shop/IShopCard.h"

namespace orc::game {

class GameResource;

// A resource card of the shop: a fixed stack of one resource for an amount of another. Its button
// can be pressed while the wallet holds the price; a purchase asks first, pays, and only then adds
// the stack.
class ShopCard : public Component, public IShopCard {
public:
    void RefreshShopCard() override;
    void RefreshBuyButton(const GameResource& playerResource);
    // The button's press: the question, and on "Yes" the purchase.
    void TryBuyProduct();
    // Pays the price and adds the stack; nothing at all when the wallet no longer holds the price.
    void OnPurchaseComplete();

    // --- Authored parts, set before the card wakes --------------------------------------------
    void SetProduct(const ResourceData& sold, const ResourceData& price) {
        resource = sold;
        cost = price;
    }
    void SetBuyButton(ButtonWithText* button) { _buyButton = button; }
    void SetIcon(Image* icon) { _icon = icon; }
    void SetAmountText(Text* label) { _amountText = label; }
    void SetDescText(Text* label) { _descText = label; }
    void SetCostText(Text* label) { _costText = label; }
    const ResourceData& Resource() const { return resource; }
    const ResourceData& Cost() const { return cost; }
    ButtonWithText* BuyButton() const { return _buyButton.Get(); }
    Text* AmountText() const { return _amountText.Get(); }
    Text* DescText() const { return _descText.Get(); }
    Text* CostText() const { return _costText.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitShopItem();

    ResourceData resource;
    ResourceData cost;
    Ref<ButtonWithText> _buyButton;
    Ref<Image> _icon;
    Ref<Text> _amountText;
    Ref<Text> _descText;
    Ref<Text> _costText;
    ScopedConnection _clicked;
    ScopedConnection _costChanged;
};

}  // namespace orc::game
