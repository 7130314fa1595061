/*
 * Runs an enemy camp as a cycle. Spawning fills a list of mobs, the callback handed to each mob
 * takes it off the list when it dies, and the death that empties the list starts a timed respawn,
 * which spawns again. A second coroutine heals whatever is on the list meanwhile. The
 * respawnInProgress flag keeps deaths during the wait from starting another respawn.
 */
#include "game/battle/MobSpawnController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/battle/CombatController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/RandomPoints.h"
#include "game/core/Constants.h"
#include "game/core/Randomizer.h"

namespace orc::game {

void MobSpawnController::Start() {
    // Copied once, so a respawn time set after the start no longer changes the wait.
    _respawnInterval = _respawnTime;
    SpawnNextMobWave();
    StartCoroutine(RegenerationLoop());
}

void MobSpawnController::SpawnNextMobWave() {
    if (_availableMobs.empty()) {
        Log::Error("The enemy camp '" + gameObject().Name() + "' lists no mob templates and spawns nothing");
        return;
    }
    const int count = Randomizer::GetRandomNumber(_mobAmountMin, _mobAmountMax + 1);
    const Vec3 centre = transform().Position();
    for (int i = 0; i < count; ++i) {
        const Vec3 position = centre + RandomPoints::SquareOffset(_spawnRadius);
        const TemplateRef& mobTemplate = *Randomizer::GetRandomElement(_availableMobs);
        // Mobs belong to the game scene: their pool goes with it.
        CombatController* mob = GetPooledInstance<CombatController>(mobTemplate, false);
        if (mob == nullptr)
            continue;
        // The modifier is 1.05 to the power of the waves already spawned: 1 for the first wave,
        // 1.05 for the second, 1.1025 for the third. The count rises only after the loop, so the
        // whole wave shares one value.
        const float statsModifcator = std::pow(_statsModifierPerWave, static_cast<float>(_waveCount));
        mob->InitMob(position, Quat::LookRotation(_lookingDirection), _isImmuneToSpells, _spawnPointStrength,
                     statsModifcator, transform().LocalScale(), this,
                     [this](CombatController& dead) { OnMobKilled(dead); });
        _spawnedMobs.emplace_back(mob);
    }
    ++_waveCount;
}

void MobSpawnController::OnMobKilled(CombatController& mob) {
    const auto it = std::find_if(_spawnedMobs.begin(), _spawnedMobs.end(),
                                 [&](const Ref<CombatController>& m) { return m.Get() == &mob; });
    if (it == _spawnedMobs.end())
        return;  // a reused mob of another camp's wave
    // Erased before the emptiness test, so that the last death is the one that clears the camp.
    _spawnedMobs.erase(it);
    if (_spawnedMobs.empty() && !respawnInProgress)
        OnSpawnPointCleared();
}

void MobSpawnController::OnSpawnPointCleared() {
    // Set before the signal goes out, so listeners already see the respawn as in progress.
    respawnInProgress = true;
    StartCoroutine(RespawnAfterInterval());
    _onMobsDefeated.Emit();
}

Routine MobSpawnController::RespawnAfterInterval() {
    co_await WaitForSeconds(_respawnInterval);
    SpawnNextMobWave();
    respawnInProgress = false;
}

Routine MobSpawnController::RegenerationLoop() {
    for (;;) {
        RegenerateMobs();
        co_await WaitForSeconds(_enemyRegenerationInterval);
    }
}

void MobSpawnController::RegenerateMobs() {
    // One bad pass must not end the camp's healing for the rest of the game.
    try {
        for (const Ref<CombatController>& mob : _spawnedMobs) {
            if (CombatController* live = mob.Get())
                live->RegenerateHP(Constants::ENEMY_REGENERATION_RATE);
        }
    } catch (const std::exception& error) {
        Log::Error("Mob regeneration of the camp '" + gameObject().Name() + "' failed: " + error.what());
    }
}

std::vector<CombatController*> MobSpawnController::SpawnedMobs() const {
    std::vector<CombatController*> out;
    for (const Ref<CombatController>& mob : _spawnedMobs) {
        // A reference whose mob no longer exists yields null and is left out.
        if (CombatController* live = mob.Get())
            out.push_back(live);
    }
    return out;
}

}  // namespace orc::game
