#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"

namespace orc::game {

// In the units window, in place of the experience bar: tells the player the unit type has reached
// the highest level of its card grade, with a button to the cards window.
class UnitLockUI : public Component {
public:
    // Shown only when the type has reached its highest level.
    void RefreshPanel(bool hasUnitReachedMaxLevel, Enums::UnitNames unit);

    // --- Authored parts, set before the panel wakes ----------------------------------------------
    void SetCardsButton(ButtonWithText* button) { _cardsButton = button; }
    void SetMaxLevelReachedText(Text* label) { _maxLevelReachedText = label; }
    ButtonWithText* CardsButton() const { return _cardsButton.Get(); }
    Text* MaxLevelReachedText() const { return _maxLevelReachedText.Get(); }

protected:
    void Awake() override;

private:
    void OpenCardsWindow();

    Ref<ButtonWithText> _cardsButton;
    Ref<Text> _maxLevelReachedText;
    Enums::UnitNames _unit = Enums::UnitNames::Swordsman;
    ScopedConnection _cardsClicked;
};

}  // namespace orc::game
