#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orc::game {

// The badge on the units button: the unspent skill points of every unit type together, hidden at
// none. When the units window's type has none left, the window turns to the last type (in
// enumeration order) that has some, so opening it lands where points wait.
class UpdateSkillPoints : public Component {
public:
    void Refresh();

    // --- Authored parts, set before the badge wakes ----------------------------------------------
    void SetSkillPointNotifier(GameObject* badge) { skillPointNotifier = badge; }
    void SetSkillPointNotifierText(Text* label) { skillPointNotifierText = label; }
    void SetShowUpgradeUnitsWindowButton(Button* button) { _showUpgradeUnitsWindowButton = button; }
    GameObject* SkillPointNotifier() const { return skillPointNotifier.Get(); }
    Text* SkillPointNotifierText() const { return skillPointNotifierText.Get(); }
    Button* ShowUpgradeUnitsWindowButton() const { return _showUpgradeUnitsWindowButton.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Ref<GameObject> skillPointNotifier;
    Ref<Text> skillPointNotifierText;
    Ref<Button> _showUpgradeUnitsWindowButton;
    ScopedConnection _pointsModified;
    ScopedConnection _levelledUp;
};

}  // namespace orc::game
