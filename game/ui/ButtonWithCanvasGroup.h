#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ConditionList.h"

namespace orc::game {

// A button whose availability shows through a control group: greyed out (opacity 0.65) and deaf
// when disabled, fully shown and reacting when enabled. Extra conditions may veto enabling it.
class ButtonWithCanvasGroup : public Component {
public:
    // The authored button, or the one on the same object.
    orc::Button* GetButton() const;
    // The authored control group, or the one on the same object (added when there is none).
    CanvasGroup& Group();

    void SetButton(orc::Button* button) { _button = button; }
    void SetCanvasGroup(CanvasGroup* group) { _canvasGroup = group; }

    // Adds a condition; with several, the last one's answer counts.
    void RegisterButtonActivityFunc(std::function<bool()> condition) {
        _buttonShouldBeActive.Add(std::move(condition));
    }
    // Enabled when `state` holds and the conditions (if any) agree.
    void RefreshButtonState(bool state);

protected:
    void Awake() override;

private:
    Ref<orc::Button> _button;
    Ref<CanvasGroup> _canvasGroup;
    ConditionList _buttonShouldBeActive;
};

}  // namespace orc::game
