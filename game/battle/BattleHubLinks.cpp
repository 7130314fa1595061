/*
 * Static pass-throughs from the battle to the hub. Every call looks the hub up afresh through
 * Hub() and keeps nothing, so a hub that appears or goes away between calls is noticed at the next
 * one. A null anywhere along the chain ends in 0, false or no action instead of a dereference.
 */
#include "game/battle/BattleHubLinks.h"

#include "game/battle/LevelController.h"
#include "game/core/GlobalControl.h"
#include "game/progression/UnitXPManager.h"

namespace orc::game {

namespace {

// Asks HasInstance first, so Instance is only called when there is a hub to return.
GlobalControl* Hub() {
    return GlobalControl::HasInstance() ? GlobalControl::Instance() : nullptr;
}

}  // namespace

int BattleHubLinks::ExperienceBonus(Enums::UnitNames unitName, Enums::UnitStatTypes statType) {
    const GlobalControl* hub = Hub();
    // A missing hub becomes a missing manager here, so the single test in the return covers both.
    const UnitXPManager* experience = hub != nullptr ? hub->GetUnitXPManager() : nullptr;
    return experience != nullptr ? experience->GetBonuses(unitName, statType) : 0;
}

int BattleHubLinks::ItemBonus(Enums::UnitNames unitName, Enums::UnitStatTypes statType) {
    const GlobalControl* hub = Hub();
    const Inventory* inventory = hub != nullptr ? hub->GetInventory() : nullptr;
    return inventory != nullptr ? inventory->GetAllStatModificationsForUnit(unitName, statType) : 0;
}

float BattleHubLinks::AdStatsBonusValue() {
    const GlobalControl* hub = Hub();
    return hub != nullptr ? hub->GetAdStatsBonus().GetAdStatsBonusValue() : 0.0f;
}

void BattleHubLinks::AddAttackXp(Enums::UnitNames unitName) {
    const GlobalControl* hub = Hub();
    if (UnitXPManager* experience = hub != nullptr ? hub->GetUnitXPManager() : nullptr)
        experience->AddXp(unitName);
}

int BattleHubLinks::BuildingsCount() {
    const GlobalControl* hub = Hub();
    return hub != nullptr ? hub->GetBuildingsCount() : 0;
}

int BattleHubLinks::BuildingsUpgradesLevelsSum() {
    const GlobalControl* hub = Hub();
    return hub != nullptr ? hub->GetBuildingsUpgradesLevelsSum() : 0;
}

int BattleHubLinks::CurrentLevelIndex() {
    const GlobalControl* hub = Hub();
    // Level index 0 and a missing hub give the same answer, so the result alone does not tell them
    // apart.
    return hub != nullptr ? hub->CurrentLevelIndex() : 0;
}

bool BattleHubLinks::IntroFlightIsPlaying() {
    const GlobalControl* hub = Hub();
    const LevelController* level = hub != nullptr ? hub->CurrentLevelController() : nullptr;
    // No active level counts as no intro playing.
    return level != nullptr && level->IsPlayingIntro();
}

void BattleHubLinks::AddResource(Enums::ResourceType type, int amount) {
    if (GlobalControl* hub = Hub())
        hub->AddResource(type, amount);
}

}  // namespace orc::game
