#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"

namespace orc::game {

// The experience bar of one unit type: "Exp: 12/50" and a bar filled by the same fraction, and
// optionally the type's name and level. Follows every experience gain.
class UpdateXPBar : public Component {
public:
    void ChangeUnitType(Enums::UnitNames unitName);
    void UpdateBar();
    Enums::UnitNames UnitName() const { return _unitName; }

    // --- Authored parts, set before the bar wakes ------------------------------------------------
    void SetUnitName(Enums::UnitNames unit) { _unitName = unit; }
    void SetExpText(Text* label) { _expText = label; }
    void SetUnitNameText(Text* label) { _unitNameText = label; }
    void SetSlider(Slider* slider) { _slider = slider; }
    Text* ExpText() const { return _expText.Get(); }
    Text* UnitNameText() const { return _unitNameText.Get(); }
    Slider* BarSlider() const { return _slider.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Enums::UnitNames _unitName = Enums::UnitNames::Swordsman;
    Ref<Text> _expText;
    Ref<Text> _unitNameText;
    Ref<Slider> _slider;
    ScopedConnection _xpAdded;
};

}  // namespace orc::game
