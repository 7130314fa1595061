/*
 * Shows one unit card, or an empty slot, and handles taps on it. CardsWindow calls HideCard and
 * then SetUnitCard on each refresh; SetUnitCard writes the card's data, hides the card parts when
 * there is none and activates the slot again. The pulse is an endless tween, so it runs until a
 * tap, HideCard or OnDestroy ends it. _unitCard ties this together: it decides whether a tap opens
 * the info window and whether the slot matches a unit.
 */
#include "game/ui/units/UnitCardDisplay.h"

#include <string>

#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/UnitConverter.h"
#include "game/progression/UnitManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/Shine.h"
#include "game/ui/units/UnitInfoWindow.h"

namespace orc::game {

void UnitCardDisplay::Awake() {
    if (Button* button = _showCardInfoButton.Get())
        ButtonExtensions::RegisterButton(*button, [this] { ShowCardInfo(); });
}

void UnitCardDisplay::OnDestroy() {
    _pulse.Kill();
}

void UnitCardDisplay::SetUnitCard(const UnitCard* card) {
    // The pointer is kept, not a copy, so the card must stay alive while the slot shows it.
    _unitCard = card;
    const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    bool full = false;
    if (card != nullptr) {
        const int owned = cards == nullptr ? 0 : cards->GetCurrentCards(card->unitName);
        // Without a manager, 0 owned against a cost of 1 makes the card read as not full.
        const int cost = cards == nullptr ? 1 : cards->GetNextUpgradeCardCost(card->unitName);
        full = owned >= cost;
        if (Image* picture = avatar.Get())
            picture->SetSprite(card->sprite);
        if (Text* name = unitName.Get())
            name->SetText(Enums::GetEnumName(card->unitName));
        if (Text* progress = progressText.Get())
            progress->SetText(UnitConverter::ConvertUnitsToReadable(static_cast<float>(owned)) + "/" +
                              UnitConverter::ConvertUnitsToReadable(static_cast<float>(cost)));
        if (Text* grade = gradeText.Get())
            grade->SetText("Grade " +
                           std::to_string(cards == nullptr ? 0 : cards->GetCurrentCardLevel(card->unitName)));
        if (Image* fill = progressFill.Get()) {
            fill->SetColor(full ? kGreen : kWhite);
            // With 3 owned of 10 the bar is white at 0.3; with 12 of 10 it is green and full. A
            // cost of zero or less gives 1 and never reaches the division.
            fill->SetFillAmount(full || cost <= 0 ? 1.0f
                                                  : static_cast<float>(owned) / static_cast<float>(cost));
        }
    }
    // Parts that only a card has are hidden on an empty slot.
    for (GameObject* part :
         {avatar.Get() ? &avatar->gameObject() : nullptr, unitName.Get() ? &unitName->gameObject() : nullptr,
          ProgressBar(), progressText.Get() ? &progressText->gameObject() : nullptr,
          gradeText.Get() ? &gradeText->gameObject() : nullptr}) {
        if (part != nullptr)
            part->SetActive(card != nullptr);
    }
    if (Shine* shine = _shine.Get())
        shine->gameObject().SetActive(full);
    if (Button* button = _showCardInfoButton.Get())
        button->SetInteractable(card != nullptr);
    if (GameObject* overlay = _inactiveCardUI.Get())
        overlay->SetActive(card == nullptr);
    gameObject().SetActive(true);
}

GameObject* UnitCardDisplay::ProgressBar() const {
    // The fill sits inside the bar, so its parent is the object to switch; hiding the fill alone
    // would leave the rest of the bar active. Null when the fill or its parent is missing.
    const Image* fill = progressFill.Get();
    const Transform* bar = fill == nullptr ? nullptr : fill->transform().Parent();
    return bar == nullptr ? nullptr : &bar->gameObject();
}

bool UnitCardDisplay::IsCurrentUnitCard(Enums::UnitNames unit) const {
    return _unitCard != nullptr && _unitCard->unitName == unit;
}

void UnitCardDisplay::PlayPulsAnimation() {
    // Back to scale 1 first, so a repeated call neither starts from a half-grown size nor leaves
    // two tweens on the slot.
    StopPulseAnimation();
    _pulse = world()
                 .System<TweenManager>()
                 .Scale(gameObject(), kPulseScale, kPulseSeconds)
                 .SetLoops(kInfiniteLoops, LoopType::Yoyo)
                 .SetUpdate(true);
}

void UnitCardDisplay::StopPulseAnimation() {
    _pulse.Kill();
    transform().SetLocalScale({1, 1, 1});
}

void UnitCardDisplay::HideCard() {
    StopPulseAnimation();
    gameObject().SetActive(false);
}

void UnitCardDisplay::ShowCardInfo() {
    if (_unitCard == nullptr)
        return;
    StopPulseAnimation();
    if (UnitInfoWindow* window = UnitInfoWindow::FindInScene())
        window->ShowWindow(*_unitCard);
    AnalyticsEventsManager::SendButtonClickedEvent("show_card_info");
}

}  // namespace orc::game
