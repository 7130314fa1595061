#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"

namespace orc::game {

// One statistic of the units window: its picture, the value a new soldier of the type starts with
// from its base and spent points (no buildings, items or bonuses), and a button that spends a
// stat point on it.
class AddStatPointUI : public Component {
public:
    // Shows the type's value; the button takes taps only when `addButtonShouldBeActive`.
    void Reload(Enums::UnitNames activeUnit, bool addButtonShouldBeActive);
    void AddStatPoint();

    Enums::UnitStatTypes StatType() const { return _unitStatType; }
    Enums::UnitNames ActiveUnit() const { return _activeUnit; }

    // --- Authored parts, set before the line wakes -----------------------------------------------
    void SetUnitStatType(Enums::UnitStatTypes stat) { _unitStatType = stat; }
    void SetStatIcon(Image* icon) { _statIcon = icon; }
    void SetStatValueText(Text* label) { _statValueText = label; }
    void SetAddStatButton(ButtonWithText* button) { _addStatButton = button; }
    Text* StatValueText() const { return _statValueText.Get(); }
    ButtonWithText* AddStatButton() const { return _addStatButton.Get(); }

protected:
    void Awake() override;

private:
    Enums::UnitStatTypes _unitStatType = Enums::UnitStatTypes::Health;
    Ref<Image> _statIcon;
    Ref<Text> _statValueText;
    Ref<ButtonWithText> _addStatButton;
    Enums::UnitNames _activeUnit = Enums::UnitNames::Swordsman;
    ScopedConnection _addStatClicked;
};

}  // namespace orc::game
