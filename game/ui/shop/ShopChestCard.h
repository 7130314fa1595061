#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/DateTime.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/shop/IShopCard.h"

namespace orc::game {

class GameResource;

// A chest card of the shop. The free chest opens once a day and the advertisement chest after a
// watched advertisement every four hours, each showing the time left on its button while it waits;
// the premium chest opens at any time for 10 Crystals, after the player confirms. A chest gives a
// unit card or an item at once and shows it in the image popup.
class ShopChestCard : public Component, public IShopCard {
public:
    void RefreshShopCard() override;

    bool IsFreeChest() const { return _lootBoxType == Enums::LootBoxType::Free; }
    bool IsPremiumChest() const { return _lootBoxType == Enums::LootBoxType::Premium; }
    bool IsFreeChestAvailable() const;
    bool IsChestForAdsAvailable() const;
    // For the free card the free chest, for the others the advertisement chest.
    bool IsRewardAvailable() const;
    DateTime GetNextChestTime() const;

    // The button's press.
    void TryOpenChest();

    // --- Authored parts, set before the card wakes --------------------------------------------
    void SetLootBoxType(Enums::LootBoxType type) { _lootBoxType = type; }
    void SetOpenLootboxButton(ButtonWithText* button) { _openLootboxButton = button; }
    Enums::LootBoxType LootBoxType() const { return _lootBoxType; }
    ButtonWithText* OpenLootboxButton() const { return _openLootboxButton.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RefreshOpenLootboxText();
    void RefreshOpenChestButton(const GameResource& crystals);
    void UpdateNextFreeChestTimer();
    void OpenFreeChest();
    void OpenAdChest();
    void OpenPremiumChest();
    void OnRewardedAdWatched();
    // Gives what the chest holds and shows it; false when there was nothing to give.
    bool OpenChest();
    void SetButton(bool pressable);

    Enums::LootBoxType _lootBoxType = Enums::LootBoxType::Free;
    Ref<ButtonWithText> _openLootboxButton;
    ScopedConnection _clicked;
    ScopedConnection _crystalsChanged;
};

}  // namespace orc::game
