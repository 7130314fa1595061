#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/UnitBuildingsList.h"
#include "game/core/DateTime.h"
#include "game/core/Enums.h"
#include "game/core/Wallet.h"
#include "game/items/Inventory.h"
#include "game/persistence/LevelsResultsData.h"
#include "game/progression/UnitXPManager.h"
#include "game/rewards/DailyLoginData.h"
#include "game/rewards/OfflineRevenueData.h"
#include "game/services/AdStatsBonus.h"

namespace orc::game {

class BuildingSlot;
class LevelController;
class UpgradeableBuilding;
struct ItemSchema;
struct UnitCard;

// The hub of the game scene: owns the player's state, builds it from the store in a fixed order
// when it is created, activates the saved level when the scene starts, runs the start-up actions
// one by one and saves everything every three seconds. It lives and dies with the game scene, so
// it is placed under a scene object (a root object would outlive the scene).
class GlobalControl : public Singleton<GlobalControl> {
public:
    // Pause before each start-up action, and the period of the automatic save.
    static constexpr float kActionsIntervalSeconds = 1.0f;
    static constexpr float kSaveGameIntervalSeconds = 3.0f;
    static constexpr float kBaseUnitSpeed = 10.0f;

    // --- The player's state, readable by everyone, set only here ------------------------------
    Wallet& GameResources() { return _gameResources; }
    const Wallet& GameResources() const { return _gameResources; }
    LevelController* CurrentLevelController() const { return _currentLevelController.Get(); }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    Enums::LevelDifficulty CurrentDifficulty() const { return _currentDifficulty; }
    const DateTime& NextFreeChestDate() const { return _nextFreeChestDate; }
    const DateTime& NextAdChestDate() const { return _nextAdChestDate; }
    bool LogsAllKeysOnSave() const { return _logAllKeysOnSave; }
    float BaseUnitSpeed() const { return _baseUnitSpeed; }
    const std::vector<Ref<LevelController>>& AllLevels() const { return _allLevels; }

    // --- Authored on the scene object, before it wakes ----------------------------------------
    void SetAllLevels(std::vector<Ref<LevelController>> levels) { _allLevels = std::move(levels); }
    void SetLogAllKeysOnSave(bool on) { _logAllKeysOnSave = on; }

    // --- Wallet operations (silent no-ops, false or null for a kind the wallet lacks) ----------
    GameResource* GetGameResource(Enums::ResourceType type) { return _gameResources.GetGameResource(type); }
    void AddResource(Enums::ResourceType type, int amount) { _gameResources.AddResource(type, amount); }
    bool HasEnoughResource(Enums::ResourceType type, int amount) const {
        return _gameResources.HasEnoughResource(type, amount);
    }
    void SpendResource(Enums::ResourceType type, int amount) { _gameResources.SpendResource(type, amount); }
    bool TrySpendResource(Enums::ResourceType type, int amount) {
        return _gameResources.TrySpendResource(type, amount);
    }
    void InitWoodAndStoneResource(int woodAmount, int stoneAmount) {
        _gameResources.InitWoodAndStoneResource(woodAmount, stoneAmount);
    }
    bool CanUpgradeBuilding(int woodCost, int stoneCost) const {
        return _gameResources.CanUpgradeBuilding(woodCost, stoneCost);
    }

    // --- Kingdom buildings and unit experience (absent only on a duplicate hub) ---------------
    BuildingManager* GetBuildingManager() const { return _buildingManager.get(); }
    UnitXPManager* GetUnitXPManager() const { return _unitXPManager.get(); }
    // The advertisement stat bonus, read from "AdBonus" when the hub was created.
    AdStatsBonus& GetAdStatsBonus() { return _adStatsBonus; }
    const AdStatsBonus& GetAdStatsBonus() const { return _adStatsBonus; }
    // The login streak, read from "DailyLogin" when the hub was created.
    DailyLoginData& GetDailyLoginData() { return _dailyLoginData; }
    const DailyLoginData& GetDailyLoginData() const { return _dailyLoginData; }
    // The player's items and what each unit type wears.
    Inventory* GetInventory() const { return _inventory.get(); }
    // The unit buildings of the active level (never the farm), in the order they were built.
    const UnitBuildingsList& UnitsBuildings() const { return _unitsBuildings; }
    void AddUnitBuilding(UpgradeableBuilding& building) { _unitsBuildings.Add(building); }
    // Unlists the building, refunds it and counts one building of its type fewer.
    void OnSellBuilding(UpgradeableBuilding& building);
    // Pays the building's sell price into the wallet.
    void OnBuildingSold(const UpgradeableBuilding& building);
    int GetBuildingsCount() const { return _unitsBuildings.Count(); }
    int GetBuildingsUpgradesLevelsSum() const { return _unitsBuildings.UpgradesLevelsSum(); }
    // The mean Strength the next unit of each unit building would have, Temples left out; 0 when none.
    float GetUnitsAverageAttackPower() const;
    // For every unit type with a building standing, its level-up threshold.
    std::map<Enums::UnitNames, int> GetUnitsXP() const;
    bool HasUnitReachedMaxLevel(Enums::UnitNames unit) const;
    // Every building slot of the active level, as the save walks them.
    std::span<const Ref<BuildingSlot>> AllSlots() const { return allSlots; }

    // --- Loot -----------------------------------------------------------------------------------
    // What drops on the current level at the current difficulty: the level's own offer, then the
    // difficulty's extras not yet in it. Empty without a level or its records.
    std::vector<const ItemSchema*> GetItemsAvailableOnCurrentLevel() const;
    std::vector<const UnitCard*> GetCardsAvailableOnCurrentLevel() const;
    // Shows what a chest gave in the scene's loot popup (nothing when the scene has none).
    void FlashLoot(const std::vector<ItemInstance>& items,
                   const std::vector<std::pair<Enums::UnitNames, int>>& cards);

    // --- Level run ---------------------------------------------------------------------------
    // Ends the run after a victory and goes back to the stage map through the loading scene.
    void AdvanceLevel();
    // Records the stars of the current level at the current difficulty, replacing earlier ones,
    // and saves the level results at once.
    void UpdateCurrentLevelResult(int starsCount);
    // Erases the whole save and quits. Nothing is written to the store afterwards.
    void ResetGame();

    // --- Saving --------------------------------------------------------------------------------
    // "GameTime": the play time counted toward the rating prompt.
    void SaveGameTime();
    // Writes the current local time as "QuitDate" and returns it.
    DateTime SavePlayerQuitDate();
    // The whole state now (the periodic save does the same every 3 s). Used when the player leaves.
    // Does nothing until the scene has started and its level is active.
    void SaveGameNow();
    bool StoreWasErased() const { return _storeErased; }

    // The start-up actions once more, as on entering the scene (the developer panel's clock does it).
    void RunStartUpActions() { StartCoroutine(RunActionsInQueue()); }

    // --- Daily login -----------------------------------------------------------------------------
    // Grants the pending daily reward (nothing when none is pending) and saves at once.
    void ClaimReward();
    // A broken streak started again: day 1's reward is granted instead of the pending one.
    void ResetDailyLoginAndCollectFirstReward();

    // --- Chest dates -------------------------------------------------------------------------
    void SetNextFreeChestCooldown();
    void SetNextAdChestCooldown();

    // --- Offline revenue ----------------------------------------------------------------------
    // Minutes of absence that earn offline revenue: "OfflineRevenueCapacity", 120 when missing.
    int GetOfflineRevenueCapacity() const;
    // Credits what was earned while away: the resources, then the experience, then the items.
    void CollectOfflineRevenue(const OfflineRevenueData& revenue);

    // --- Tutorial and rating ---------------------------------------------------------------------
    // The current level's arrows over its empty slots, and over its sawmill and quarry.
    std::vector<GameObject*> GetTutorialArrowOfEmptyBuilding() const;
    std::vector<GameObject*> GetTutorialArrowOfSawmillAndQuarry() const;
    // Play time counted toward the rating prompt, and the time at which it opens (0: never).
    float CurrentTimeInGame() const { return _currentTimeInGame; }
    float RateUsWindowTimeInSec() const { return _rateUsWindowTimeInSec; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Creation steps, in the order they run.
    void CreateBuildingManager();
    void InitializeInventory();
    void CreateUnitXPManager();
    void ApplySceneSettings();
    void InitAdStatsBonus();
    void InitDailyLoginData();
    void InitResourcesDictionary();
    void InitRatUsWindowTime();
    void LoadLevelsResults();
    void SetupLootBoxesData();
    void ReadDifficulty();
    void InitActionsQueue();

    Routine StartScene();
    void SetLevelActive(int index);
    void FindAllBuildingSlots();
    void KeepRecordsOfMissingSlots();
    void ClearUnitsBuildings();
    void JumpCameraToBase();
    void OnCinematicsStopped();
    Routine RunActionsInQueue();
    Routine ScheduleNextSave();
    void SaveLevelsResultsData();
    void TryShowRateUsPopup();

    // The start-up actions.
    void OnPlayerLogged();
    void CheckPlayerOfflineRevenue();
    // "QuitDate", absent when missing, unreadable (set aside) or the earliest date.
    static std::optional<DateTime> ReadQuitDate();

    // Hand-offs to subsystems that fill them in.
    void OpenBetaPanel();
    static void TryToShowTutorialStep(Enums::TutorialStep step);
    Routine ShowNextTutorialStep();
    void OpenRateUsWindow();
    void ClearBuildingTracking();
    void ScheduleOfflineRevenueReminder(const DateTime& quitDate);
    void ScheduleDailyLoginReminder();

    Wallet _gameResources;
    Ref<LevelController> _currentLevelController;
    int _currentLevelIndex = 0;
    Enums::LevelDifficulty _currentDifficulty = Enums::LevelDifficulty::Normal;
    DateTime _nextFreeChestDate;
    DateTime _nextAdChestDate;
    bool _logAllKeysOnSave = false;
    std::vector<Ref<LevelController>> _allLevels;
    float _baseUnitSpeed = 0.0f;
    LevelsResultsData _levelsResultsData;
    std::unique_ptr<BuildingManager> _buildingManager;
    std::unique_ptr<UnitXPManager> _unitXPManager;
    AdStatsBonus _adStatsBonus;
    DailyLoginData _dailyLoginData;
    std::unique_ptr<Inventory> _inventory;
    UnitBuildingsList _unitsBuildings;
    std::vector<Ref<BuildingSlot>> allSlots;
    std::vector<std::function<void()>> _actionsQueue;
    float _currentTimeInGame = 0.0f;
    float _rateUsWindowTimeInSec = 0.0f;

    // True once this object is the hub and has built the state (a duplicate never is).
    bool _stateBuilt = false;
    // Set once the scene has started and made the saved level active; nothing is saved before.
    bool _levelActive = false;
    // Set by ResetGame: the store is empty and must stay so until the application quits.
    bool _storeErased = false;
    // The quit date this hub has already counted offline revenue from.
    std::optional<DateTime> _offlineRevenueCountedFrom;
    RoutineHandle _saveRoutine;
    ScopedConnection _cinematicsStopped;
};

}  // namespace orc::game
