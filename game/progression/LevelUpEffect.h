#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace orc {
class GameObject;
}

namespace orc::game {

// The level-up banner: hidden until a unit type levels up, then shown for a second. Each
// level-up runs its own show-wait-hide; the first to finish hides the banner.
class LevelUpEffect : public Component {
public:
    static constexpr float kAnimIntervalSeconds = 1.0f;

    // Authored, before it wakes.
    void SetPanel(GameObject* panel);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnUnitLevelledUp();
    Routine ShowBanner();
    void SetPanelVisible(bool visible);

    Ref<GameObject> _lvlupPanel;
    ScopedConnection _levelledUp;
};

}  // namespace orc::game
