#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/buildings/ICoroutineResettable.h"
#include "game/buildings/UpgradeableBuilding.h"

namespace orc {
class GameObject;
class Text;
}  // namespace orc

namespace orc::game {

// The gold farm: on a repeating timer it pays Gold into the wallet, shows the amount above
// itself for a second and plays its effect. GoldPerTick raises the amount, GenerateTime
// shortens the interval. Part of each level as authored; never built or sold.
class FarmUpgradeableBuilding : public UpgradeableBuilding, public ICoroutineResettable {
public:
    static constexpr float kHideTextDelaySeconds = 1.0f;

    // Authored, before the farm wakes.
    void SetBaseGenerationTime(float seconds) { _baseGenerationTime = seconds; }
    void SetBaseGenerationAmount(float gold) { _baseGenerationAmount = gold; }
    void SetGeneratedGoldAmountText(Text* label);
    void SetEffectAnimation(GameObject* effect);

    float GetGenerationTime() const;
    float GetGeneratedGoldAmount() const;
    // The interval in force for the wait that starts now.
    float GenerationTime() const { return _generationTime; }
    void SetupTimer();
    // One payment: the label shows the amount rounded, the wallet gets it truncated.
    void GenerateGold();
    void RestartCoroutines() override;

protected:
    void Start() override;
    void InitUpgradesDictionary() override;

private:
    Routine GenerationSchedule(float firstWait);
    Routine HideTextAfterDelay();
    void StartSchedule(float firstWait);
    void SetEffectVisible(bool visible);
    void SetLabelVisible(bool visible);

    float _baseGenerationTime = 10.0f;
    float _baseGenerationAmount = 5.0f;
    float _generationTime = 0.0f;
    Ref<Text> _generatedGoldAmountText;
    Ref<GameObject> _effectAnimation;
    RoutineHandle _schedule;
};

}  // namespace orc::game
