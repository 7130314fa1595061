/*
 * Picks one of two reward kinds, credits it and builds the popup message that shows it. A pair of
 * checks tells whether each kind can be given now, and the two granting helpers dereference what
 * those checks looked at without testing it again. A helper may therefore run only after its own
 * check has passed, which Grant sees to.
 */
#include "game/rewards/ShopChestReward.h"

#include <vector>

#include "game/core/Constants.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameTexts.h"
#include "game/core/GlobalControl.h"
#include "game/core/Randomizer.h"
#include "game/items/Inventory.h"
#include "game/items/ItemInstance.h"
#include "game/items/ItemSchema.h"
#include "game/progression/UnitManager.h"

namespace orc::game {

namespace {

constexpr const char* kConfirmText = "Confirm";

UnitManager* Cards() {
    return UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
}

Inventory* PlayerInventory() {
    GlobalControl* hub = GlobalControl::HasInstance() ? GlobalControl::Instance() : nullptr;
    return hub != nullptr ? hub->GetInventory() : nullptr;
}

bool CanGrantCard() {
    const UnitManager* cards = Cards();
    return cards != nullptr && !cards->GetAllAvailableUnits().empty();
}

bool CanGrantItem() {
    return PlayerInventory() != nullptr && !GameResourcesDatabase::GetAllItems().empty();
}

Message PopupMessage(std::string body, std::string picture) {
    Message message;
    message.MessageBody = std::move(body);
    message.ConfirmButtonText = kConfirmText;
    message.DeclineButtonText = std::string(GameTexts::CANCEL_BUTTON);
    message.MessageImage = std::move(picture);
    return message;
}

// Needs CanGrantCard to hold: both the manager and the drawn element are dereferenced unchecked.
Message GrantCard() {
    UnitManager& cards = *Cards();
    const UnitCard* card = *Randomizer::GetRandomElement(cards.GetAllAvailableUnits());
    cards.AddCards(card->unitName, 1);
    return PopupMessage(GameTexts::GetNewUnitCardReceivedPopupBodyText(card->unitName), card->sprite);
}

// Needs CanGrantItem to hold. The level is drawn once and used for both the item and the text, so
// the popup names the level that was credited.
Message GrantItem() {
    const ItemSchema* schema = *Randomizer::GetRandomElement(GameResourcesDatabase::GetAllItems());
    const int level = Randomizer::GetRandomNumber(Constants::ITEMS_IN_DAILY_LOGIN_LEVEL_RANGE);
    PlayerInventory()->AddItem(ItemInstance(schema, level));
    return PopupMessage(GameTexts::GetNewItemReceivedPopupBodyText(schema->name, level), schema->icon);
}

}  // namespace

bool ShopChestReward::CanGrant() {
    return CanGrantCard() || CanGrantItem();
}

std::optional<Message> ShopChestReward::Grant() {
    // The draw is made first, as always; a kind the game cannot give falls to the other one.
    const bool cardDrawn = Randomizer::GetRandomNumber(0, 2) == 1;
    // A card draw stands if cards can be given; an item draw turns into a card only when items
    // cannot. That second case has not looked at the cards yet, so the next condition checks them.
    // A card draw without cards gives false and goes on to the item.
    const bool giveCard = cardDrawn ? CanGrantCard() : !CanGrantItem();
    if (giveCard && CanGrantCard())
        return GrantCard();
    if (CanGrantItem())
        return GrantItem();
    return std::nullopt;
}

}  // namespace orc::game
