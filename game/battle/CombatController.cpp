/*
 * Carries one pooled fighter, player unit or mob, from creation to death. Awake registers it with
 * the fighter index; IniUnit or InitMob then gives it a fresh stat block, a place and its living
 * state. An attack goes through the target's ReceiveHit, after which AttackCurrentEnemy starts the
 * attacker's pause; a fatal blow leads to OnDie, which rolls the drops and then tells the death
 * handlers. The index works from samples, so switching on or off, retagging and coming to life
 * invalidate it here. A death does not, because searches ask IsAlive themselves.
 */
#include "game/battle/CombatController.h"
#include "game/audio/MusicController.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/BattleHubLinks.h"
#include "game/battle/FighterIndex.h"
#include "game/battle/FighterTags.h"
#include "game/battle/HealthBarScript.h"
#include "game/battle/MobSpawnController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/UnitMovementControl.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/core/PlayTally.h"
#include "game/core/Randomizer.h"
#include "game/items/LootManager.h"
#include "game/items/MobDrop.h"
#include "game/items/MobDropAmounts.h"

namespace orc::game {

using Stat = Enums::UnitStatTypes;

// --- Creation -------------------------------------------------------------------------------

void CombatController::Awake() {
    PooledObject::Awake();
    _audioSource = gameObject().GetComponentInChildren<AudioSource>(true);
    // The kinds fetch their own assets in this hook, so these are in place before the first
    // attack; the archer sets its arrow template here.
    LoadAdditionalResources();
    _adBonusChanged =
        EventStream::AddListener(Enums::EventTypes::AdBonusChanged, [this] { RefreshUnitStats(); });
    // Registration lasts until OnDestroy: a switched-off fighter keeps its place in the index and
    // is passed over when the index samples.
    world().System<FighterIndex>().Register(*this);
}

// Repeats the lookup on each call until a partner is found, then hands out the kept pointer. Once
// destruction is requested no new lookup is made, so the pointer that OnDestroy clears is not
// filled in again.
class UnitMovementControl* CombatController::UnitMovementControl() const {
    if (_movement == nullptr && !IsDestroyRequested()) {
        _movement = gameObject().GetComponent<class UnitMovementControl>();
    }
    return _movement;
}

// Null when the object has no agent; the initialisers then place the fighter through its
// transform.
NavMeshAgent* CombatController::MeshAgent() const {
    if (!_meshAgent)
        _meshAgent = gameObject().GetComponent<NavMeshAgent>();
    return _meshAgent.Get();
}

HealthBarScript* CombatController::HealthBar() const {
    if (!_healthBar)
        _healthBar = gameObject().GetComponentInChildren<HealthBarScript>(true);
    return _healthBar.Get();
}

FighterIndex* CombatController::Index() const {
    // Systems outlive every component of their world, so the index found once stays valid.
    if (_index == nullptr)
        _index = world().FindSystem<FighterIndex>();
    return _index;
}

void CombatController::OnEnable() {
    if (FighterIndex* index = Index())
        index->Invalidate();
}

void CombatController::OnDisable() {
    if (FighterIndex* index = Index())
        index->Invalidate();
}

void CombatController::OnDestroy() {
    // Both sides hold plain pointers, so the partner's must be cleared here or it would point at a
    // destroyed fighter.
    if (_movement != nullptr)
        _movement->_combat = nullptr;
    _movement = nullptr;
    _adBonusChanged.Disconnect();
    // The index lists fighters by plain pointer, so this one has to leave the list before its
    // memory goes.
    if (FighterIndex* index = Index())
        index->Unregister(*this);
}

void CombatController::SetHealEffect(ParticleEffect* effect) {
    _healEffect = effect;
}

// Returns early on an unchanged tag, so a reused fighter that keeps its side does not cost the
// index its sample.
void CombatController::SetFighterTag(const char* tag) {
    if (gameObject().CompareTag(tag))
        return;
    gameObject().SetTag(tag);
    if (FighterIndex* index = Index())
        index->Invalidate();
}

// --- Initialisation -------------------------------------------------------------------------

void CombatController::IniUnit(Vec3 spawnPosition, Vec3 regroupPosition,
                               const UpgradeableBuilding* building) {
    // The agent stays off while stats, movement and position are reset, and is switched on again
    // before SetTarget sends the unit walking.
    if (NavMeshAgent* agent = MeshAgent())
        agent->SetEnabled(false);
    if (!_cam)
        _cam = Camera::Main(world());
    SetFighterTag(FighterTags::kPlayerUnit);
    // A new block rather than a reset one: the damage of an earlier life is gone, and whoever
    // still holds the old SharedStats keeps the old values. It has to exist before the health bar
    // below reads it.
    _stats = std::make_shared<PlayerUnitStatistics>(
        UnitStatisticsManager::GetPlayerUnitCurrentStats(_unitName, building));
    if (class UnitMovementControl* movement = UnitMovementControl())
        movement->InitUnit();
    if (HealthBarScript* bar = HealthBar()) {
        bar->Init(_stats->GetCurrentStat(Stat::Health), _stats->GetCurrentStat(Stat::Strength));
    }
    NavMeshAgent* agent = MeshAgent();
    if (agent != nullptr) {
        agent->Warp(spawnPosition);
    } else {
        transform().SetPosition(spawnPosition);
    }
    // Set for each new life, because OnDie left both false on a reused fighter.
    _isAbleToAttack = true;
    _isAlive = true;
    // A fighter coming back to life counts again for every search: kept answers must go.
    if (FighterIndex* index = Index())
        index->Invalidate();
    if (agent != nullptr)
        agent->SetEnabled(true);
    if (class UnitMovementControl* movement = UnitMovementControl())
        movement->SetTarget(regroupPosition);
}

void CombatController::InitMob(Vec3 spawnPosition, Quat rotation, bool isImmuneToSpells,
                               float spawnPointStrength, float statsModifcator, Vec3 scale,
                               MobSpawnController* mobSpawnController, DeathHandler onDie) {
    if (!_cam)
        _cam = Camera::Main(world());
    SetFighterTag(FighterTags::kMob);
    _stats = std::make_shared<EnemyUnitStatistics>(
        UnitStatisticsManager::GetMobCurrentStats(_enemyUnitName, spawnPointStrength, statsModifcator));
    _isAbleToAttack = true;
    _isAlive = true;
    // A fighter coming back to life counts again for every search: kept answers must go.
    if (FighterIndex* index = Index())
        index->Invalidate();
    if (HealthBarScript* bar = HealthBar()) {
        bar->Init(_stats->GetCurrentStat(Stat::Health), _stats->GetCurrentStat(Stat::Strength));
    }
    if (class UnitMovementControl* movement = UnitMovementControl()) {
        movement->InitUnit();
        // Handed over after InitUnit, so the reset of the movement partner comes before it learns
        // its spawn controller.
        movement->SetMobSpawnController(mobSpawnController);
    }
    if (NavMeshAgent* agent = MeshAgent()) {
        agent->Warp(spawnPosition);
    } else {
        transform().SetPosition(spawnPosition);
    }
    transform().SetRotation(rotation);
    transform().SetLocalScale(scale);
    _isImmuneToSpells = isImmuneToSpells;
    // The controller is the handler's owner. When it reuses this mob the handler is already listed
    // and the new one is dropped, so one death is reported to it once, however often the mob has
    // been spawned.
    if (mobSpawnController != nullptr && onDie)
        AddDeathHandler(*mobSpawnController, std::move(onDie));
}

void CombatController::AddDeathHandler(const Component& owner, DeathHandler handler) {
    for (const DeathListener& listener : _onUnitDie) {
        if (listener.owner.Get() == &owner)
            return;
    }
    _onUnitDie.push_back({Ref<const Component>(&owner), std::move(handler)});
}

// --- Fighting -------------------------------------------------------------------------------

float CombatController::GetStrength() const {
    return _stats ? _stats->GetCurrentStat(Stat::Strength) : 0.0f;
}

// The hit comes first and may kill: the target's OnDie and its handlers have then already run when
// the sound and the effect start.
void CombatController::Attack(CombatController& target) {
    target.ReceiveHit(GetStrength());
    AttackCurrentEnemy(target);
}

// Does not test IsAbleToAttack; the caller has to ask before attacking. The flag cleared here
// stays false until ResetAttackAfter ends, with an AttackSpeed of 1.5 for 1.5 seconds.
void CombatController::AttackCurrentEnemy(CombatController& target) {
    _isAbleToAttack = false;
    StartCoroutine(ResetAttackAfter(_stats ? _stats->GetCurrentStat(Stat::AttackSpeed) : 0.0f));
    if (gameObject().CompareTag(FighterTags::kPlayerUnit)) {
        // The cast gives access to the unit name, which the experience is booked under; a stat
        // block of another type earns none.
        if (const auto* player = dynamic_cast<const PlayerUnitStatistics*>(_stats.get())) {
            BattleHubLinks::AddAttackXp(player->UnitName());
        }
    }
    // Sound and the music counter go together: an attack outside the view, or by a fighter without
    // a sound, leaves the counter alone.
    if (AudioSource* sound = _audioSource.Get(); sound != nullptr && IsVisibleOnScreen()) {
        sound->Play();
        if (MusicController::HasInstance())
            MusicController::Instance()->ResetBattleVisibleOnScreenCounter();
    }
    AttackSpecialEffect(target.gameObject());
}

Routine CombatController::ResetAttackAfter(float seconds) {
    // An interval of 0 or less ends at the next frame: a fighter never attacks twice in one step.
    co_await WaitForSeconds(seconds);
    // Takes the living state instead of plain true, so a fighter that died during the pause does
    // not regain its attack.
    _isAbleToAttack = _isAlive;
}

void CombatController::AttackSpecialEffect(GameObject& /*target*/) {}

bool CombatController::IsVisibleOnScreen() const {
    const Camera* camera = _cam.Get();
    if (camera == nullptr)
        return false;
    const Vec3 viewport = camera->WorldToViewportPoint(transform().Position());
    // The viewport runs from 0 to 1 on both axes, with the edges excluded: a fighter at (0.5, 1.2)
    // is above the picture and stays silent.
    return viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f;
}

void CombatController::ReceiveHit(float attackPower) {
    if (!_stats)
        return;
    _stats->TakeDamage(attackPower);
    if (HealthBar() != nullptr)
        HealthBar()->SetHealth(_stats->TemporaryHealthValue());
    // Healers look for player units alone. The note lets a healer that searches later in the same
    // step find this fresh injury, although the injured were already gathered.
    if (_isPlayerUnit) {
        if (FighterIndex* index = Index())
            index->NoteInjured(*this);
    }
    // Only the blow that takes a living fighter to 0 kills it; it dies once.
    if (_stats->TemporaryHealthValue() <= 0.0f && _isAlive)
        OnDie();
}

void CombatController::Heal(float amount) {
    if (!_stats)
        return;
    _stats->RegenerateHealthByAmount(amount);
    if (ParticleEffect* effect = _healEffect.Get())
        effect->Play();
    if (HealthBar() != nullptr)
        HealthBar()->SetHealth(_stats->TemporaryHealthValue());
}

void CombatController::RegenerateHP(float amountPercent) {
    if (!_isAlive || !_stats)
        return;
    _stats->RegenerateHealth(amountPercent);
    if (HealthBar() != nullptr)
        HealthBar()->SetHealth(_stats->TemporaryHealthValue());
}

// Runs when the advertisement bonus changes. The bar alone needs new numbers, since GetStrength
// reads the stat block afresh for each attack.
void CombatController::RefreshUnitStats() {
    if (!_stats || !gameObject().CompareTag(FighterTags::kPlayerUnit) || HealthBar() == nullptr)
        return;
    HealthBar()->SetMaxHealth(_stats->GetCurrentStat(Stat::Health));
    HealthBar()->SetAttackPower(_stats->GetCurrentStat(Stat::Strength));
}

// --- Death ----------------------------------------------------------------------------------

void CombatController::OnDie() {
    // Both flags fall before the handlers run: a handler may initialise this fighter again, and
    // clearing the flags afterwards would undo its new life.
    _isAbleToAttack = false;
    _isAlive = false;
    if (gameObject().CompareTag(FighterTags::kMob))
        PlayTally::MobKilled();
    // Rolled before the handlers as well, while the fighter still stands where it fell.
    RandomizeDrop();
    // A handler may add handlers (a spawn point reusing this fighter); those wait for the next death.
    const std::size_t count = _onUnitDie.size();
    for (std::size_t i = 0; i < count && i < _onUnitDie.size(); ++i) {
        if (_onUnitDie[i].owner) {
            // Works on a copy, because a handler that adds another can make the vector reallocate
            // and destroy the function while it is running.
            const DeathHandler handler = _onUnitDie[i].handler;
            handler(*this);
        }
    }
}

void CombatController::RandomizeDrop() {
    if (!gameObject().CompareTag(FighterTags::kMob))
        return;
    // Each resource is rolled by itself, so one mob can leave several drops or none.
    for (const auto& [type, chance] : Constants::RESOURCE_DROP_CHANCE) {
        if (Randomizer::GetRandomDecision(chance))
            CreateNewMobDrop(type, GetDropAmount(type));
    }
    const Vec3 position = transform().Position();
    if (LootManager* loot = LootManager::Instance()) {
        loot->SpawnLootChestOnMap(position);
        loot->SpawnLootWitchCardsChestOnMap(position);
    }
}

// The amount follows the player's progress: the number of buildings, the sum of their upgrade
// levels and the current level.
int CombatController::GetDropAmount(Enums::ResourceType dropType) const {
    return MobDropAmounts::GetDropAmount(dropType, BattleHubLinks::BuildingsCount(),
                                         BattleHubLinks::BuildingsUpgradesLevelsSum(),
                                         BattleHubLinks::CurrentLevelIndex());
}

// Without a template the roll simply yields nothing.
void CombatController::CreateNewMobDrop(Enums::ResourceType resourceType, int amount) {
    if (_mobDropTemplate.IsNull())
        return;
    if (MobDrop* drop = GetPooledInstance<MobDrop>(_mobDropTemplate, true)) {
        drop->GenerateDrop(resourceType, amount, transform().Position());
    }
}

}  // namespace orc::game
