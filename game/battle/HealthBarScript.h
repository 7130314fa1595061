#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {
class WorldBar;
}

namespace orc::game {

class HealthBarView;

// The world-space bar above a fighter: its health as a bar and a number, and its attack power. What
// it holds is passed on to the WorldBar on the same object (when there is one) as it changes, and the
// renderer draws that: green over the player's units, red over mobs, gone while the bar is hidden or
// the fighter has no health left. The bar turns with the camera and hides its numbers when the
// camera is high above the field.
class HealthBarScript : public Component {
public:
    void Init(float health, float strength);
    // Bar maximum and value to `health` (full), with its number.
    void SetMaxHealth(float health);
    // Bar value; the number shows "0" for negative health.
    void SetHealth(float health);
    void SetAttackPower(float attackPower);
    // The whole bar shrinks to nothing during intro flights and comes back after.
    void Hide();
    void Show();

    float MaxValue() const { return _maxValue; }
    float Value() const { return _value; }
    const std::string& HealthText() const { return _healthText; }
    // Empty when the bar has no attack text.
    const std::string& AttackPowerText() const { return _attackPowerText; }
    bool HasAttackPowerText() const { return _hasAttackPowerText; }
    void SetHasAttackPowerText(bool has);
    // The health and attack groups are shown (camera low enough).
    bool NumbersVisible() const { return _numbersVisible; }
    // The whole bar's scale: 0 hidden, 0.01 shown.
    float MainBarScale() const { return _mainBarScale; }

    static constexpr float kShownScale = 0.01f;
    static constexpr Color kPlayerUnitFill = Color::Rgb(86, 200, 74);
    static constexpr Color kMobFill = Color::Rgb(222, 62, 48);
    static constexpr Color kBackground = Color::Rgb(24, 20, 18, 0.78f);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // The drawn bar follows what this holds.
    void ShowValue();
    void ShowAttackPower();

    float _maxValue = 0;
    float _value = 0;
    std::string _healthText;
    std::string _attackPowerText;
    bool _hasAttackPowerText = true;
    bool _numbersVisible = true;
    float _mainBarScale = kShownScale;
    HealthBarView* _view = nullptr;
    Ref<WorldBar> _bar;
    std::uint64_t _facedSerial = 0;   // the view's facing this bar last turned to
    std::uint64_t _facedAtClock = 0;  // the pose clock then
    ScopedConnection _cinematicsStarted;
    ScopedConnection _cinematicsStopped;
};

}  // namespace orc::game
