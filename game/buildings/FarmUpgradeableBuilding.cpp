/*
 * Runs the farm's payment cycle as one endless routine: wait, pay, read the interval again, wait.
 * Both the amount and the interval are read through the upgrade objects made in
 * InitUpgradesDictionary, so a bought level needs no extra notification. Start and
 * RestartCoroutines can come in either order, and the handle in _schedule keeps Start from
 * launching a second cycle. Each payment also starts a short separate routine that hides the label
 * again.
 */
#include "game/buildings/FarmUpgradeableBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingStatusBar.h"
#include "game/buildings/FarmUpgrades.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/WholeNumbers.h"
#include "game/core/DecimalText.h"
#include "game/core/PlayTally.h"

namespace orc::game {

void FarmUpgradeableBuilding::InitUpgradesDictionary() {
    // The upgrades copy the base values here, so a base set after this point no longer reaches the
    // formulas.
    AddUpgrade(std::make_unique<GoldPerTickUpgrade>(Enums::BuildingType::Farm, _baseGenerationAmount));
    AddUpgrade(std::make_unique<GenerateTimeUpgrade>(Enums::BuildingType::Farm, _baseGenerationTime));
}

float FarmUpgradeableBuilding::GetGenerationTime() const {
    return GetStatValue(Enums::BuildingUpgradeType::GenerateTime);
}

float FarmUpgradeableBuilding::GetGeneratedGoldAmount() const {
    return GetStatValue(Enums::BuildingUpgradeType::GoldPerTick);
}

void FarmUpgradeableBuilding::SetupTimer() {
    _generationTime = GetGenerationTime();
    if (BuildingStatusBar* bar = StatusBar())
        bar->SetTimer(_generationTime);
}

void FarmUpgradeableBuilding::Start() {
    // The level may have restarted the schedule already when it became the current one.
    if (!world().routines().IsRunning(_schedule)) {
        SetupTimer();
        StartSchedule(_generationTime);
    }
    // Effect and label stay out of sight until a payment shows them.
    SetEffectVisible(false);
    SetLabelVisible(false);
}

void FarmUpgradeableBuilding::RestartCoroutines() {
    StopAllCoroutines();
    // The interval is computed afresh because _generationTime is still 0 when the level restarts
    // the farm before Start has run.
    StartSchedule(GetGenerationTime());
}

void FarmUpgradeableBuilding::StartSchedule(float firstWait) {
    _schedule = StartCoroutine(GenerationSchedule(firstWait));
}

Routine FarmUpgradeableBuilding::GenerationSchedule(float firstWait) {
    float wait = firstWait;
    while (true) {
        // Enough GenerateTime levels take the interval to 0 or below; such a wait ends at the
        // next frame, so the farm then pays once per frame rather than stalling or spinning.
        co_await WaitForSeconds(wait);
        GenerateGold();
        // A GenerateTime level bought during the wait takes effect from here on.
        SetupTimer();
        wait = _generationTime;
    }
}

void FarmUpgradeableBuilding::GenerateGold() {
    // Nothing switches the effect off again after a payment; later payments replay the particles
    // on an object that is already active.
    SetEffectVisible(true);
    if (GameObject* effect = _effectAnimation.Get()) {
        if (auto* particles = effect->GetComponentInChildren<ParticleEffect>())
            particles->Play();
    }
    // With a base of 5, 10 percent per level and level 1 the amount is 6 x 1.1 = 6.6, so the label
    // reads 7 and the wallet gains 6.
    const float amount = GetGeneratedGoldAmount();
    if (Text* label = _generatedGoldAmountText.Get())
        label->SetText(DecimalText::Fixed(amount, 0));
    SetLabelVisible(true);
    // Hiding runs as its own routine so that the label's delay does not lengthen the payment
    // interval.
    StartCoroutine(HideTextAfterDelay());
    // Without a hub the effect and label still play, but nothing is credited or tallied.
    if (GlobalControl* hub = KingdomHub()) {
        hub->AddResource(Enums::ResourceType::Gold, WholeNumbers::Truncate(amount));
        PlayTally::Earned(PlayTally::Source::Farm, Enums::ResourceType::Gold, WholeNumbers::Truncate(amount));
    }
}

Routine FarmUpgradeableBuilding::HideTextAfterDelay() {
    co_await WaitForSeconds(kHideTextDelaySeconds);
    SetLabelVisible(false);
}

void FarmUpgradeableBuilding::SetEffectVisible(bool visible) {
    if (GameObject* effect = _effectAnimation.Get())
        effect->SetActive(visible);
}

void FarmUpgradeableBuilding::SetLabelVisible(bool visible) {
    if (Text* label = _generatedGoldAmountText.Get())
        label->gameObject().SetActive(visible);
}

void FarmUpgradeableBuilding::SetGeneratedGoldAmountText(Text* label) {
    _generatedGoldAmountText = label;
}

void FarmUpgradeableBuilding::SetEffectAnimation(GameObject* effect) {
    _effectAnimation = effect;
}

}  // namespace orc::game
