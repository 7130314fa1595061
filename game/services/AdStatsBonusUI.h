#pragma once

#include <string>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace orc::game {

class AdStatsBonus;
class GlobalControl;

// The bonus button of the heads-up display: pressing it offers a rewarded advertisement whose
// reward is one more stack of the advertisement stat bonus. Its two labels, the countdown
// ("01:59") and the value ("+50%"), show only while a bonus runs. While one runs the button
// counts it down every frame, and it is the one that notices the bonus ran out, also when that
// happened while the game was closed.
class AdStatsBonusUI : public Component {
public:
    void SetTimerText(Text* text) { _timerText = text; }
    void SetBonusValueText(Text* text) { _bonusValueText = text; }
    void SetGetStatsBonusButton(Button* button) { _getStatsBonusButton = button; }
    Text* TimerText() const { return _timerText.Get(); }
    Text* BonusValueText() const { return _bonusValueText.Get(); }
    Button* GetStatsBonusButton() const { return _getStatsBonusButton.Get(); }

    // The button's action: asks for the advertisement and reports the press.
    void SetNewAdStatsBonus();

    // "+50%", "+100%".
    static std::string FormatBonusValue(float value);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Init();
    AdStatsBonus* Bonus() const;
    void RefreshAdStatsUI();
    void RefreshBonusTimeText();
    void RefreshBonusValueText(float value);

    Ref<Text> _timerText;
    Ref<Text> _bonusValueText;
    Ref<Button> _getStatsBonusButton;
    // The bonus is the hub's; reached through it so the button never outlives what it points at.
    Ref<GlobalControl> _adStatsBonusOwner;
    ScopedConnection _adBonusChanged;
};

}  // namespace orc::game
