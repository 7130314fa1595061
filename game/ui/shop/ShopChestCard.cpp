/*
 * Runs a shop card that opens one of three kinds of chest: a premium one paid in Crystals, or a
 * free or advertisement one that becomes available once a date held by the hub has passed. The
 * premium button follows the Crystals signal, while Update polls the dates for the others and
 * shows a countdown. TryOpenChest picks the path by type, and all three end in OpenChest. For the
 * dated chests the next cooldown starts only after OpenChest reports a grant.
 */
#include "game/ui/shop/ShopChestCard.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/Constants.h"
#include "game/core/GameTexts.h"
#include "game/core/NumericExtensions.h"
#include "game/core/Sprites.h"
#include "game/rewards/ShopChestReward.h"
#include "game/services/AdsManager.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

namespace {

constexpr auto kCrystals = Enums::ResourceType::Crystals;

// Whole seconds from now until `date`, truncated; 0 once it has passed.
std::uint32_t SecondsUntil(const DateTime& date) {
    // Integer division drops the fraction: 90.7 seconds ahead gives 90, and anything under one
    // second gives 0.
    const std::int64_t seconds = (date - DateTime::Now()).Ticks / TimeSpan::TicksPerSecond;
    if (seconds <= 0)
        return 0;
    // A date too far ahead for 32 bits is capped at the largest value; a plain cast would wrap to
    // a wrong, shorter time.
    return seconds > std::numeric_limits<std::uint32_t>::max() ? std::numeric_limits<std::uint32_t>::max()
                                                               : static_cast<std::uint32_t>(seconds);
}

}  // namespace

void ShopChestCard::Awake() {
    if (ButtonWithText* button = _openLootboxButton.Get())
        _clicked = button->OnClickAction.Connect([this] { TryOpenChest(); });
    // The other chests depend on dates, not on the balance, so they need no Crystals connection.
    if (!IsPremiumChest())
        return;
    if (GlobalControl* hub = KingdomHub()) {
        if (GameResource* crystals = hub->GetGameResource(kCrystals))
            _crystalsChanged = crystals->OnResourceAmountChanged.Connect(
                [this](GameResource& changed) { RefreshOpenChestButton(changed); });
    }
}

void ShopChestCard::OnDestroy() {
    _clicked.Disconnect();
    _crystalsChanged.Disconnect();
}

void ShopChestCard::Update() {
    // Nothing here signals that a date has passed, so the cards with a countdown check it on every
    // update.
    if (!IsPremiumChest())
        UpdateNextFreeChestTimer();
}

// --- Availability ------------------------------------------------------------------------------

bool ShopChestCard::IsFreeChestAvailable() const {
    const GlobalControl* hub = KingdomHub();
    // The date has to lie strictly in the past, and without a hub the chest counts as unavailable.
    return hub != nullptr && hub->NextFreeChestDate() < DateTime::Now();
}

bool ShopChestCard::IsChestForAdsAvailable() const {
    const GlobalControl* hub = KingdomHub();
    return hub != nullptr && hub->NextAdChestDate() < DateTime::Now();
}

bool ShopChestCard::IsRewardAvailable() const {
    // Every type that isn't free is judged by the advertisement date, so callers have to deal with
    // a premium chest before asking.
    return IsFreeChest() ? IsFreeChestAvailable() : IsChestForAdsAvailable();
}

DateTime ShopChestCard::GetNextChestTime() const {
    const GlobalControl* hub = KingdomHub();
    // The earliest date there is, which SecondsUntil turns into 0.
    if (hub == nullptr)
        return DateTime::MinValue();
    return IsFreeChest() ? hub->NextFreeChestDate() : hub->NextAdChestDate();
}

// --- What the card shows -----------------------------------------------------------------------

void ShopChestCard::RefreshShopCard() {
    RefreshOpenLootboxText();
    GlobalControl* hub = KingdomHub();
    // The amount matters only to a premium chest, but with no hub or no Crystals entry the button
    // is turned off for the other types too.
    if (const GameResource* crystals = hub != nullptr ? hub->GetGameResource(kCrystals) : nullptr)
        RefreshOpenChestButton(*crystals);
    else
        SetButton(false);
}

void ShopChestCard::RefreshOpenLootboxText() {
    ButtonWithText* button = _openLootboxButton.Get();
    if (button == nullptr)
        return;
    if (IsPremiumChest()) {
        button->SetButtonText(std::to_string(Constants::PREMIUM_CHEST_CRYSTALS_COST) + " " +
                              std::string(Sprites::GetResourceSprite(kCrystals)));
    } else if (IsRewardAvailable()) {
        // While the chest is still closed the caption is left alone here; the next Update writes
        // the countdown.
        button->SetButtonText(std::string(GameTexts::OPEN_FREE_CHEST));
    }
}

void ShopChestCard::RefreshOpenChestButton(const GameResource& crystals) {
    // For a dated chest the balance passed in is ignored.
    if (IsPremiumChest())
        SetButton(crystals.HasEnoughResource(Constants::PREMIUM_CHEST_CRYSTALS_COST));
    else
        SetButton(IsRewardAvailable());
}

void ShopChestCard::UpdateNextFreeChestTimer() {
    ButtonWithText* button = _openLootboxButton.Get();
    if (button == nullptr)
        return;
    // Caption and button are set together in both branches, so the card changes from countdown to
    // open within one update.
    if (IsRewardAvailable()) {
        button->SetButtonText(std::string(GameTexts::OPEN_FREE_CHEST));
        SetButton(true);
        return;
    }
    button->SetButtonText(NumericExtensions::ConvertToTimeStringAuto(SecondsUntil(GetNextChestTime())));
    SetButton(false);
}

void ShopChestCard::SetButton(bool pressable) {
    if (ButtonWithText* button = _openLootboxButton.Get())
        button->RefreshButtonState(pressable);
}

// --- Opening -----------------------------------------------------------------------------------

void ShopChestCard::TryOpenChest() {
    // Only the premium chest asks first, because it costs Crystals; the other two go straight to
    // their own checks.
    switch (_lootBoxType) {
        case Enums::LootBoxType::Premium: {
            YesNoPopupWindow* question = FindSceneWindow<YesNoPopupWindow>(world());
            if (question == nullptr)
                return;
            Message message;
            message.MessageBody = std::string(GameTexts::BUY_PREMIUM_CHEST);
            message.ConfirmButtonText = std::string(GameTexts::YES_BUTTON);
            message.DeclineButtonText = std::string(GameTexts::CANCEL_BUTTON);
            // The popup keeps this callback until the player answers, and the card may be gone by
            // then.
            Ref<ShopChestCard> self(this);
            message.OnPopupConfirmAction = [self] {
                if (ShopChestCard* card = self.Get())
                    card->OpenPremiumChest();
            };
            question->ShowPopup(std::move(message));
            return;
        }
        case Enums::LootBoxType::Ads:
            OpenAdChest();
            return;
        case Enums::LootBoxType::Free:
            OpenFreeChest();
            return;
    }
}

void ShopChestCard::OpenFreeChest() {
    // The button may still take the press of the frame in which the chest closed again.
    GlobalControl* hub = KingdomHub();
    if (hub == nullptr || !IsFreeChestAvailable())
        return;
    // The cooldown follows a successful grant, so a chest with nothing to give stays available.
    if (OpenChest())
        hub->SetNextFreeChestCooldown();
    RefreshShopCard();
}

void ShopChestCard::OpenAdChest() {
    // Checked before the advertisement starts, so that the player doesn't watch one for a chest
    // still on cooldown.
    if (!IsChestForAdsAvailable())
        return;
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr)
        return;
    Ref<ShopChestCard> self(this);
    ads->ShowRewardedAd([self] {
        if (ShopChestCard* card = self.Get())
            card->OnRewardedAdWatched();
    });
}

void ShopChestCard::OnRewardedAdWatched() {
    // The callback arrives some time after the press, so the hub is fetched anew.
    GlobalControl* hub = KingdomHub();
    if (hub == nullptr)
        return;
    // The date moves only here, so an advertisement whose callback never comes leaves the chest
    // available.
    if (OpenChest())
        hub->SetNextAdChestCooldown();
    RefreshShopCard();
}

void ShopChestCard::OpenPremiumChest() {
    // CanGrant is asked before the payment because nothing below gives the Crystals back if the
    // chest turns out to have no content.
    GlobalControl* hub = KingdomHub();
    if (hub == nullptr || !ShopChestReward::CanGrant())
        return;
    // The balance may have dropped while the question was up: only Crystals really spent open it.
    if (!hub->TrySpendResource(kCrystals, Constants::PREMIUM_CHEST_CRYSTALS_COST)) {
        Log::Info("[Shop] The premium chest needs " + std::to_string(Constants::PREMIUM_CHEST_CRYSTALS_COST) +
                  " Crystals; it stays closed");
        return;
    }
    OpenChest();
    RefreshShopCard();
}

// Grants the content and then shows it. False means nothing was granted, which the callers use to
// hold back the cooldown; a missing popup still returns true, because the reward has been given by
// then.
bool ShopChestCard::OpenChest() {
    std::optional<Message> shown = ShopChestReward::Grant();
    if (!shown) {
        Log::Warning("[Shop] The game has neither unit cards nor items to put in a chest");
        return false;
    }
    // The text is logged before the message is moved into the popup, since it can't be relied on
    // afterwards.
    Log::Info("[Shop] " + Enums::GetEnumName(_lootBoxType) + " chest opened: " + shown->MessageBody);
    if (OkPopupWithImage* popup = FindSceneWindow<OkPopupWithImage>(world()))
        popup->ShowPopup(std::move(*shown));
    return true;
}

}  // namespace orc::game
