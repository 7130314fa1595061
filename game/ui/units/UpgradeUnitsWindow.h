#pragma once

#include <utility>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"
#include "game/ui/units/AddStatPointUI.h"
#include "game/ui/units/UnitLockUI.h"
#include "game/ui/units/UpdateXPBar.h"

namespace orc::game {

// The units window: one unlocked unit type at a time, with its figure, experience, level and
// unspent skill points, and a button on Health and on Strength that spends a point there.
// Previous and next step through the unlocked types.
class UpgradeUnitsWindow : public WindowBehaviour<UpgradeUnitsWindow> {
public:
    using WindowBehaviour<UpgradeUnitsWindow>::ShowWindow;

    // The window of the scene, or absent when the scene has none.
    static UpgradeUnitsWindow* FindInScene();
    // The unlocked type the counter stands on: |counter| modulo their number, so stepping back from
    // the first type shows the second.
    static Enums::UnitNames UnitAtCounter(const std::vector<Enums::UnitNames>& unlockedUnits, int counter);

    void ShowWindow() override;
    void ShowNextUnit();
    void ShowPreviousUnit();
    // Shows another type's figure (the skill badge points the window at a type with points).
    void ChangeActiveUnit(Enums::UnitNames unitName);
    void RefreshActiveUnit();
    void ReloadValues();

    Enums::UnitNames ActiveUnit() const { return _activeUnit; }
    int Counter() const { return _counter; }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetShowroomCharacter(Enums::UnitNames unit, GameObject* figure) {
        _showroomCharacters.emplace_back(unit, figure);
    }
    void SetUnitNameText(Text* label) { _unitNameText = label; }
    void SetLevelText(Text* label) { _levelText = label; }
    void SetSkillPointsText(Text* label) { _skillPointsText = label; }
    void SetXpBar(UpdateXPBar* bar) { _xpBar = bar; }
    void SetStrengthStatUI(AddStatPointUI* line) { _strStatUI = line; }
    void SetHealthStatUI(AddStatPointUI* line) { _hpStatUI = line; }
    void SetUnitLockUI(UnitLockUI* panel) { _unitLockUI = panel; }
    void SetPrevButton(ButtonWithText* button) { _prevButton = button; }
    void SetNextButton(ButtonWithText* button) { _nextButton = button; }
    Text* UnitNameText() const { return _unitNameText.Get(); }
    Text* LevelText() const { return _levelText.Get(); }
    Text* SkillPointsText() const { return _skillPointsText.Get(); }
    UpdateXPBar* XpBar() const { return _xpBar.Get(); }
    AddStatPointUI* StrengthStatUI() const { return _strStatUI.Get(); }
    AddStatPointUI* HealthStatUI() const { return _hpStatUI.Get(); }
    ButtonWithText* PrevButton() const { return _prevButton.Get(); }
    ButtonWithText* NextButton() const { return _nextButton.Get(); }
    // The figure shown for a type; absent when none was authored.
    GameObject* ShowroomCharacter(Enums::UnitNames unit) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowShowroomCharacter(Enums::UnitNames unit);
    void RefreshLockPanel();

    std::vector<std::pair<Enums::UnitNames, Ref<GameObject>>> _showroomCharacters;
    Ref<Text> _unitNameText;
    Ref<Text> _levelText;
    Ref<Text> _skillPointsText;
    Ref<UpdateXPBar> _xpBar;
    Ref<AddStatPointUI> _strStatUI;
    Ref<AddStatPointUI> _hpStatUI;
    Ref<UnitLockUI> _unitLockUI;
    Ref<ButtonWithText> _prevButton;
    Ref<ButtonWithText> _nextButton;
    int _counter = 0;
    Enums::UnitNames _activeUnit = Enums::UnitNames::Swordsman;
    ScopedConnection _statsChanged;
    ScopedConnection _previousClicked;
    ScopedConnection _nextClicked;
};

}  // namespace orc::game
