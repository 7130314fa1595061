/*
 * Ties the bonus button and its two labels to the bonus held by the hub. A press asks for an
 * advertisement, whose reward changes the bonus; the AdBonusChanged event then brings a full
 * refresh of the labels. Between such events the frame update moves the countdown text alone.
 */
#include "game/services/AdStatsBonusUI.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/core/NumericExtensions.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

void AdStatsBonusUI::Awake() {
    _adBonusChanged =
        EventStream::AddListener(Enums::EventTypes::AdBonusChanged, [this] { RefreshAdStatsUI(); });
}

void AdStatsBonusUI::Start() {
    Init();
}

void AdStatsBonusUI::Init() {
    if (Button* button = _getStatsBonusButton.Get())
        ButtonExtensions::RegisterButton(*button, [this] { SetNewAdStatsBonus(); });
    // The owner must be set before the refresh, which reads the bonus through it; otherwise the
    // labels would start hidden even with a bonus running.
    _adStatsBonusOwner = KingdomHub();
    RefreshAdStatsUI();
}

// Looked up anew on each use and null once the hub is gone, so callers should not store the
// result.
AdStatsBonus* AdStatsBonusUI::Bonus() const {
    GlobalControl* hub = _adStatsBonusOwner.Get();
    return hub != nullptr ? &hub->GetAdStatsBonus() : nullptr;
}

void AdStatsBonusUI::Update() {
    AdStatsBonus* bonus = Bonus();
    if (bonus == nullptr || !bonus->HasAnyBonus())
        return;
    // When the time has run out this call resets the bonus and fires AdBonusChanged, which hides
    // the labels; from the next frame on, the check above returns early.
    bonus->UpdateBonusTime();
    RefreshBonusTimeText();
}

void AdStatsBonusUI::SetNewAdStatsBonus() {
    if (AdsManager* ads = AdsManager::Instance()) {
        // The reward goes to the hub that was there when the advertisement started, if it still is.
        ads->ShowRewardedAd([owner = _adStatsBonusOwner] {
            if (GlobalControl* hub = owner.Get())
                hub->GetAdStatsBonus().SetNewAdStatsBonus();
        });
    }
    // The press is reported whether or not an advertisement could be shown.
    AnalyticsEventsManager::SendButtonClickedEvent("get_ad_stats_bonus");
}

void AdStatsBonusUI::RefreshAdStatsUI() {
    const AdStatsBonus* bonus = Bonus();
    const int stack = bonus != nullptr ? bonus->BonusStack() : 0;
    for (const Ref<Text>& label : {_timerText, _bonusValueText}) {
        if (Text* text = label.Get())
            text->gameObject().SetActive(stack > 0);
    }
    RefreshBonusTimeText();
    RefreshBonusValueText(bonus != nullptr ? bonus->GetAdStatsBonusValue() : 0.0f);
}

void AdStatsBonusUI::RefreshBonusTimeText() {
    const AdStatsBonus* bonus = Bonus();
    Text* text = _timerText.Get();
    if (text == nullptr)
        return;
    // Converting a negative float to unsigned is undefined, so anything not above zero becomes 0.
    // The fraction is dropped: 119.9 seconds show as 01:59.
    const float seconds = bonus != nullptr ? bonus->BonusTime() : 0.0f;
    text->SetText(NumericExtensions::ConvertToTimeStringMSFormat(
        seconds > 0.0f ? static_cast<std::uint32_t>(seconds) : 0u));
}

std::string AdStatsBonusUI::FormatBonusValue(float value) {
    return "+" + NumericExtensions::ToPercentString(value);
}

void AdStatsBonusUI::RefreshBonusValueText(float value) {
    if (Text* text = _bonusValueText.Get())
        text->SetText(FormatBonusValue(value));
}

}  // namespace orc::game
