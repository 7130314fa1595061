#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace orc::game {

class CombatController;

// An enemy camp: spawns a wave of random mobs around itself when the scene starts, heals them a
// little every 7 seconds, and once a wave is wiped out announces it and, after its respawn time,
// spawns the next wave, 5 % stronger in Health and Strength than the one before. For ever.
class MobSpawnController : public Component {
public:
    static constexpr float _statsModifierPerWave = 1.05f;
    static constexpr float _enemyRegenerationInterval = 7.0f;

    // --- Authored ------------------------------------------------------------------------------
    void SetIsImmuneToSpells(bool immune) { _isImmuneToSpells = immune; }
    void AddAvailableMob(TemplateRef mobTemplate) { _availableMobs.push_back(std::move(mobTemplate)); }
    void SetSpawnPointStrength(float strength) { _spawnPointStrength = strength; }
    void SetSpawnRadius(float radius) { _spawnRadius = radius; }
    void SetRespawnTime(float seconds) { _respawnTime = seconds; }
    void SetLookingDirection(Vec3 direction) { _lookingDirection = direction; }
    void SetMobAmount(int minimum, int maximum) {
        _mobAmountMin = minimum;
        _mobAmountMax = maximum;
    }
    float SpawnRadius() const { return _spawnRadius; }
    float SpawnPointStrength() const { return _spawnPointStrength; }
    float RespawnTime() const { return _respawnTime; }

    // Fired each time a wave has been wiped out.
    Signal<>& OnMobsDefeated() { return _onMobsDefeated; }
    // Starts the respawn and announces the wave wiped out (the developer panel wins a level with it).
    void OnSpawnPointCleared();

    int WaveCount() const { return _waveCount; }
    bool RespawnInProgress() const { return respawnInProgress; }
    // The live mobs of the current wave.
    std::vector<CombatController*> SpawnedMobs() const;

protected:
    void Start() override;

private:
    void SpawnNextMobWave();
    void OnMobKilled(CombatController& mob);
    void RegenerateMobs();
    Routine RespawnAfterInterval();
    Routine RegenerationLoop();

    bool _isImmuneToSpells = false;
    std::vector<TemplateRef> _availableMobs;
    float _spawnPointStrength = 1.0f;
    float _spawnRadius = 5.0f;
    float _respawnTime = 30.0f;
    Vec3 _lookingDirection{0.0f, 0.0f, -1.0f};
    int _mobAmountMin = 3;
    int _mobAmountMax = 5;

    std::vector<Ref<CombatController>> _spawnedMobs;
    int _waveCount = 0;
    bool respawnInProgress = false;
    float _respawnInterval = 0.0f;
    Signal<> _onMobsDefeated;
};

}  // namespace orc::game
