/*
 * Shows one unit type's experience as text and as a slider fraction. Waking, a change of type and
 * each XPAdded event all end in UpdateBar, which reads the numbers afresh from the hub's
 * experience manager and keeps none itself.
 */
#include "game/ui/units/UpdateXPBar.h"

#include <string>

#include "game/buildings/KingdomHub.h"
#include "game/core/EventStream.h"

namespace orc::game {

void UpdateXPBar::Awake() {
    // UpdateBar writes a fraction, so the slider has to run from 0 to 1.
    if (Slider* slider = _slider.Get())
        slider->SetRange(0.0f, 1.0f);
    _xpAdded = EventStream::AddListener(Enums::EventTypes::XPAdded, this, &UpdateXPBar::UpdateBar);
    UpdateBar();
}

void UpdateXPBar::OnDestroy() {
    _xpAdded.Disconnect();
}

void UpdateXPBar::ChangeUnitType(Enums::UnitNames unitName) {
    _unitName = unitName;
    UpdateBar();
}

void UpdateXPBar::UpdateBar() {
    const GlobalControl* hub = KingdomHub();
    const UnitXPManager* experience = hub == nullptr ? nullptr : hub->GetUnitXPManager();
    if (experience == nullptr)
        return;
    const int xp = experience->GetCurrentXP(_unitName);
    const int threshold = experience->GetLvlUpThreshold(_unitName);
    if (Text* name = _unitNameText.Get())
        name->SetText(Enums::GetEnumName(_unitName) + " lv. " +
                      std::to_string(experience->GetCurrentLevel(_unitName)));
    if (Text* exp = _expText.Get())
        exp->SetText("Exp: " + std::to_string(xp) + "/" + std::to_string(threshold));
    // 12 of 50 gives 0.24. A threshold of zero or less gives an empty bar instead of a division by
    // zero.
    if (Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(threshold > 0 ? static_cast<float>(xp) / static_cast<float>(threshold)
                                                    : 0.0f);
}

}  // namespace orc::game
