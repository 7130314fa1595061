/*
 * Pays out a reward by its kind and, for items and cards, then shows what came. Both of these add
 * the thing first and call ShowReceived last, so a scene without the popup changes only what the
 * player sees. Grant returns no result and does not touch the login streak: clearing the pending
 * reward is up to the caller, and a second call pays a second time.
 */
#include "game/rewards/DailyRewardGrant.h"

#include "engine/base/Log.h"
#include "game/core/Constants.h"
#include "game/core/GameTexts.h"
#include "game/core/GlobalControl.h"
#include "game/core/Randomizer.h"
#include "game/items/ItemSchema.h"
#include "game/progression/UnitCard.h"
#include "game/progression/UnitManager.h"
#include "game/rewards/DailyReward.h"
#include "game/ui/Message.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

namespace {

// The texts come by value, so they can be moved into the popup while the item schema or card they
// were copied from keeps its own.
void ShowReceived(GlobalControl& hub, std::string body, std::string sprite) {
    OkPopupWithImage* popup = FindSceneWindow<OkPopupWithImage>(hub.world());
    if (popup == nullptr)
        return;
    Message message;
    message.MessageBody = std::move(body);
    message.ConfirmButtonText = "Confirm";
    message.DeclineButtonText = std::string(GameTexts::CANCEL_BUTTON);
    popup->ShowPopup(std::move(message), std::move(sprite));
}

void GrantItem(GlobalControl& hub, const ItemSchema* schema) {
    Inventory* inventory = hub.GetInventory();
    if (schema == nullptr || inventory == nullptr)
        return;
    // Drawn once and used for both the item and the popup text, so the level shown is the level
    // received.
    const int level = Randomizer::GetRandomNumber(Constants::ITEMS_IN_DAILY_LOGIN_LEVEL_RANGE);
    inventory->AddItem(ItemInstance(schema, level));
    ShowReceived(hub, GameTexts::GetNewItemReceivedPopupBodyText(schema->name, level), schema->icon);
}

void GrantCard(GlobalControl& hub, const UnitCard* card) {
    if (card == nullptr)
        return;
    // HasInstance is asked first, so Instance is not called when there is no collection.
    UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    if (cards == nullptr) {
        Log::Warning("No unit card collection to add the daily " + Enums::GetEnumName(card->unitName) +
                     " card to");
        return;
    }
    cards->AddCards(card->unitName, 1);
    ShowReceived(hub, GameTexts::GetNewUnitCardReceivedPopupBodyText(card->unitName), card->sprite);
}

}  // namespace

void DailyRewardGrant::Grant(GlobalControl& hub, const DailyReward& reward) {
    switch (reward.rewardType) {
        case Enums::DailyRewardType::Gold:
            hub.AddResource(Enums::ResourceType::Gold, reward.rewardAmount);
            break;
        case Enums::DailyRewardType::PremiumCurrency:
            hub.AddResource(Enums::ResourceType::Crystals, reward.rewardAmount);
            break;
        case Enums::DailyRewardType::UnitExp:
            if (UnitXPManager* experience = hub.GetUnitXPManager()) {
                // Every type gets the full amount, not a share: a reward of 100 gives 100 to each.
                // Each call fires its own XPAdded and takes at most one level, so a type at level
                // 1, with a threshold of 25, does not rise beyond level 2 here.
                for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
                    experience->AddXp(unit, reward.rewardAmount);
            }
            break;
        case Enums::DailyRewardType::Item:
            // The schema may be null; GrantItem then adds and shows nothing.
            GrantItem(hub, reward.itemSchema);
            break;
        case Enums::DailyRewardType::UnitCard:
            GrantCard(hub, reward.unitCard);
            break;
    }
}

}  // namespace orc::game
