/*
 * Runs the hub of the game scene: it holds the player's wallet, inventory, unit experience, login
 * data, chest dates and level results, and takes the scene from loading to the last save. Awake
 * restores this state from the preferences, Start opens the stored level and launches the periodic
 * save, and the start-up actions follow once no intro is playing. The flags _stateBuilt,
 * _levelActive and _storeErased together decide whether the game may be saved. Saved records that
 * turn out damaged are set aside, and play goes on with what could be read or with defaults.
 */
#include "game/core/GlobalControl.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/LevelController.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/buildings/BuildingSaveStore.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraJumpScript.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourceJSON.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/PlayTally.h"
#include "game/core/Scenes.h"
#include "game/items/InventoryJSON.h"
#include "game/persistence/JsonDateTime.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/persistence/SavedRecords.h"
#include "game/rewards/DailyRewardGrant.h"
#include "game/rewards/DailyRewardsDatabase.h"
#include "game/rewards/OfflineRevenueManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/services/NotificationsScheduler.h"
#include "game/services/RemoteConfigManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/LootFlashWindow.h"
#include "game/ui/OfflineRevenueWindow.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/rewards/DailyLoginWindow.h"

namespace orc::game {

namespace {

// A wallet text that was read but held entries the wallet had to replace or leave out.
std::optional<std::string> DescribeDamagedEntries(const SavedGameResources& saved) {
    // Problems are joined with "; ", so two absent kinds read like: entry "Wood" is missing; entry
    // "Stone" is missing. An empty text at the end means nothing was damaged and becomes nullopt,
    // which tells the caller to set nothing aside.
    std::string problems;
    auto add = [&problems](const std::string& problem) {
        if (!problems.empty())
            problems += "; ";
        problems += problem;
    };
    for (const auto& ignored : saved.ignored) {
        add("entry " + ignored);
    }
    for (const auto& entry : saved.entries) {
        const std::string name = "\"" + Enums::GetEnumName(entry.key) + "\"";
        // An entry without a record is described by its `problem`; one with a record must carry
        // the same type as its key. Clamping is checked separately, so a single entry can add two
        // problems.
        if (!entry.record) {
            add("entry " + name + " " + entry.problem);
        } else if (entry.record->resourceType != entry.key) {
            add("entry " + name + " has resourceType " +
                std::to_string(static_cast<int>(entry.record->resourceType)));
        }
        if (!entry.clamped.empty())
            add("entry " + name + " " + entry.clamped);
    }
    for (const auto kind : saved.MissingKinds()) {
        add("entry \"" + Enums::GetEnumName(kind) + "\" is missing");
    }
    if (problems.empty())
        return std::nullopt;
    return problems;
}

// The date saved under `key`; the earliest date (no date yet) when it is missing or unreadable.
DateTime ReadSavedDate(std::string_view key) {
    const auto text = SavedRecords::ReadText(key);
    // A missing text is normal on a first run and is not reported. Only a text that exists but
    // cannot be parsed is set aside, along with the parser's message.
    if (!text)
        return DateTime::MinValue();
    std::string error;
    if (auto date = JsonDateTime::Read(*text, &error))
        return *date;
    SavedRecords::SetAside(key, RecordDamage{RecordDamage::Extent::Unreadable, error});
    return DateTime::MinValue();
}

// A chest date further ahead than one cooldown can only come from a clock that was set forward
// and back again: the player then waits one cooldown from now, not the years the clock jumped.
DateTime ClampToCooldown(const DateTime& date, int cooldownHours, std::string_view key) {
    // With a cooldown of 4 hours at 10:00 the limit is 14:00: a saved 13:00 is kept, a saved 20:00
    // becomes 14:00. Dates already past are kept as well, so the chest stays available.
    const DateTime latest = DateTime::Now().AddHours(cooldownHours);
    if (date <= latest)
        return date;
    Log::Warning("\"" + std::string(key) + "\" lies more than " + std::to_string(cooldownHours) +
                 " hours ahead (" + date.ToIsoString() + "); the chest opens " +
                 std::to_string(cooldownHours) + " hours from now");
    return latest;
}

}  // namespace

// --- Creation -------------------------------------------------------------------------------

void GlobalControl::Awake() {
    // The base settles which hub is the instance, so it must run before IsTheInstance is asked.
    Singleton<GlobalControl>::Awake();
    if (!IsTheInstance())
        return;  // a second hub: the base has already asked for it to go
    CreateBuildingManager();
    InitializeInventory();
    CreateUnitXPManager();
    ApplySceneSettings();
    InitAdStatsBonus();
    InitDailyLoginData();
    InitResourcesDictionary();
    InitRatUsWindowTime();
    LoadLevelsResults();
    SetupLootBoxesData();
    ReadDifficulty();
    InitActionsQueue();
    _cinematicsStopped = EventStream::AddListener(Enums::EventTypes::CinematicsStopped, this,
                                                  &GlobalControl::OnCinematicsStopped);
    // Set only after all steps above have run. Start, Update, saving, pausing and destruction
    // check it, so a second hub, which returned early, neither runs the scene nor writes to the
    // saved game.
    _stateBuilt = true;
}

void GlobalControl::CreateBuildingManager() {
    // The manager is given _gameResources here, although InitResourcesDictionary fills the wallet
    // only later in Awake.
    _buildingManager = std::make_unique<BuildingManager>(_gameResources);
    _buildingManager->Init();
}

void GlobalControl::InitializeInventory() {
    const std::string_view key = SaveKey::INVENTORY_KEY;
    const auto text = SavedRecords::ReadText(key);
    if (!text) {
        _inventory = std::make_unique<Inventory>();
        return;
    }
    // Reading takes the catalogue's item list, so the database has to be installed before the hub
    // wakes; without one the list is empty.
    InventoryRead read = InventoryJSON::Read(*text, GameResourcesDatabase::GetAllItems());
    _inventory = std::make_unique<Inventory>(std::move(read.inventory));
    // Called after the inventory has been moved into place, because it is passed the live
    // inventory together with the damage report. The move takes only read.inventory and leaves
    // read.damage usable.
    SavedRecords::SetAsideDamaged(key, read.damage, *_inventory);
}

void GlobalControl::CreateUnitXPManager() {
    _unitXPManager = std::make_unique<UnitXPManager>();
    _unitXPManager->LoadState();
}

void GlobalControl::ApplySceneSettings() {
    // The renderer's shadow distance (130 scene units) is set here once the renderer offers it.
    _baseUnitSpeed = kBaseUnitSpeed;
}

void GlobalControl::InitAdStatsBonus() {
    const std::string_view key = SaveKey::AD_BONUS;
    const auto text = SavedRecords::ReadText(key);
    if (!text) {
        _adStatsBonus = AdStatsBonus();
        return;
    }
    // The bonus is built from the record that was read even when damage is reported, so the
    // readable part is kept.
    const auto read = AdStatsBonusData::FromJson(*text);
    SavedRecords::SetAsideDamaged(key, read.damage, read.record);
    _adStatsBonus = AdStatsBonus(read.record);
}

void GlobalControl::InitDailyLoginData() {
    const std::string_view key = SaveKey::DAILY_LOGIN_KEY;
    const auto text = SavedRecords::ReadText(key);
    if (!text) {
        _dailyLoginData = DailyLoginData();
        return;
    }
    // Works like the ad bonus above, except that the reader is also given the current time.
    const auto read = DailyLoginDataJSON::FromJson(*text, DateTime::Now());
    SavedRecords::SetAsideDamaged(key, read.damage, read.record);
    _dailyLoginData = DailyLoginData(read.record);
}

// There are three outcomes: no text starts a fresh wallet, an unreadable text is set aside and
// then treated as no text, and a readable text with faulty entries is still loaded and reported
// afterwards.
void GlobalControl::InitResourcesDictionary() {
    const std::string_view key = SaveKey::GAME_RESOURCES_KEY;
    auto text = SavedRecords::ReadText(key);
    std::optional<std::string> damagedEntries;
    if (text) {
        std::string error;
        const auto saved = ReadGameResourcesText(*text, &error);
        if (!saved) {
            SavedRecords::SetAside(key, RecordDamage{RecordDamage::Extent::Unreadable, error});
            text.reset();
        } else {
            damagedEntries = DescribeDamagedEntries(*saved);
        }
    }
    _gameResources.InitResourcesDictionary(text);
    // This has to follow InitResourcesDictionary: the text passed along with the damaged record is
    // written from the wallet as it now stands, with the faulty entries already replaced or left
    // out.
    if (damagedEntries) {
        SavedRecords::SetAside(key, RecordDamage{RecordDamage::Extent::Partly, *damagedEntries},
                               _gameResources.ToSavedText());
    }
}

void GlobalControl::InitRatUsWindowTime() {
    // Counting resumes from the saved time, so the wait for the rating window can span several
    // sessions. The configured minutes become seconds: 30 minutes give 1800.
    _currentTimeInGame = Prefs().GetFloat(SaveKey::GAME_TIME_KEY, 0.0f);
    _rateUsWindowTimeInSec = static_cast<float>(RemoteConfigManager::GetMinutesToShowRateUsWindow()) * 60.0f;
}

void GlobalControl::LoadLevelsResults() {
    _levelsResultsData = SaveLoadManager::GetLevelsResultsData();
}

void GlobalControl::SetupLootBoxesData() {
    // When no readable date is saved, the earliest date comes back; it lies before the limit,
    // passes the clamp unchanged and leaves the chest available.
    _nextFreeChestDate = ClampToCooldown(ReadSavedDate(SaveKey::FREE_CHEST_DATE),
                                         Constants::NEXT_FREE_CHEST_COOLDOWN, SaveKey::FREE_CHEST_DATE);
    _nextAdChestDate = ClampToCooldown(ReadSavedDate(SaveKey::AD_CHEST_DATE),
                                       Constants::NEXT_AD_CHEST_COOLDOWN, SaveKey::AD_CHEST_DATE);
}

void GlobalControl::ReadDifficulty() {
    const int stored = Prefs().GetInt(SaveKey::DIFFICULTY_LEVEL, 0);
    // A missing key is read as 0. A number that TryFromInt rejects falls back to Normal for this
    // run, while the stored value is left untouched.
    const auto difficulty = Enums::TryFromInt<Enums::LevelDifficulty>(stored);
    if (!difficulty) {
        Log::Warning("\"DifficultyLevel\" holds " + std::to_string(stored) +
                     ", which is no difficulty; Normal is used");
    }
    _currentDifficulty = difficulty.value_or(Enums::LevelDifficulty::Normal);
}

void GlobalControl::InitActionsQueue() {
    // The login check comes first and the offline revenue after it. Entries are not removed once
    // run, so both run again whenever OnCinematicsStopped is called.
    _actionsQueue.emplace_back([this] { OnPlayerLogged(); });
    _actionsQueue.emplace_back([this] { CheckPlayerOfflineRevenue(); });
}

// --- Scene start ----------------------------------------------------------------------------

void GlobalControl::Start() {
    if (_stateBuilt)
        StartCoroutine(StartScene());
}

Routine GlobalControl::StartScene() {
    // The stored level is opened before anything else in this routine, since saving, the intro
    // check and the tutorial all depend on the current level and its slots.
    SetLevelActive(Prefs().GetInt(SaveKey::CURRENT_LEVEL, 0));
    // Only now do the slot list and the level index describe the kingdom: a save before this (a pause
    // or quit while the scene loads) would write an empty kingdom over the real one.
    _levelActive = true;
    // The handle is kept so that ResetGame can stop the periodic save.
    _saveRoutine = StartCoroutine(ScheduleNextSave());
    if (!Prefs().HasKey(SaveKey::BETA_PANEL_SHOWN)) {
        // The key is written before the awaited frame, so a scene entered again in the meantime
        // does not offer the panel a second time.
        PlayerPrefsWrapper::SetInt(SaveKey::BETA_PANEL_SHOWN, 1);
        co_await WaitForNextFrame{};
        OpenBetaPanel();
    }
    const LevelController* level = CurrentLevelController();
    // Without an intro nothing would announce its end, so the handler is called directly. With
    // one, the CinematicsStopped event registered in Awake calls it later.
    if (level == nullptr || !level->IsPlayingIntro())
        OnCinematicsStopped();
    TryToShowTutorialStep(Enums::TutorialStep::Step1ShowTutorial);
}

void GlobalControl::SetLevelActive(int index) {
    if (_allLevels.empty()) {
        Log::Error("The game scene has no levels to activate");
        return;
    }
    // With 5 levels the valid positions are 0 to 4, so a stored 5 or -1 opens level 0. The
    // corrected position is written back below, and the warning does not repeat on the next start.
    if (index < 0 || index >= static_cast<int>(_allLevels.size())) {
        Log::Warning("\"CurrentLevel\" holds " + std::to_string(index) + ", but the game has " +
                     std::to_string(_allLevels.size()) + " levels; level 0 is opened");
        index = 0;
    }
    // Every level is switched off before the chosen one starts, so no two are left running side by
    // side.
    for (const auto& level : _allLevels) {
        if (level)
            level->gameObject().SetActive(false);
    }
    _currentLevelIndex = index;
    PlayerPrefsWrapper::SetInt(SaveKey::CURRENT_LEVEL, index);
    _currentLevelController = _allLevels[static_cast<std::size_t>(index)];
    if (LevelController* level = CurrentLevelController())
        level->StartLevel();
    // The slot list is refilled before the saved records are compared with it; with a stale list,
    // records would be judged against the slots of another level.
    FindAllBuildingSlots();
    KeepRecordsOfMissingSlots();
    ClearUnitsBuildings();
    JumpCameraToBase();
}

void GlobalControl::FindAllBuildingSlots() {
    // Cleared first so that a repeated call does not list the same slots twice, as SaveGameNow
    // passes this list on.
    allSlots.clear();
    for (BuildingSlot* slot : world().FindAll<BuildingSlot>())
        allSlots.emplace_back(slot);
}

void GlobalControl::KeepRecordsOfMissingSlots() {
    // Only slots that still exist contribute an id. The ids are passed with the current level's
    // position, so the comparison concerns that level alone.
    std::vector<int> slotIds;
    for (const auto& slot : allSlots) {
        if (const BuildingSlot* found = slot.Get())
            slotIds.push_back(found->SlotID());
    }
    BuildingSaveStore::SetAsideRecordsWithoutSlot(_currentLevelIndex, slotIds);
}

void GlobalControl::ClearUnitsBuildings() {
    _unitsBuildings.Clear();
}

// A sale has three parts: the building leaves the list of unit buildings, its refund is paid, and
// the manager is told which type was sold. The list is updated even when there is no manager.
void GlobalControl::OnSellBuilding(UpgradeableBuilding& building) {
    _unitsBuildings.Remove(building);
    OnBuildingSold(building);
    if (_buildingManager)
        _buildingManager->SellBuilding(building.BuildingType());
}

// Pays the refund alone. Unlike OnSellBuilding it neither takes the building off the list nor
// reports a sale to the manager.
void GlobalControl::OnBuildingSold(const UpgradeableBuilding& building) {
    if (_buildingManager)
        _buildingManager->RefundBuilding(building);
}

std::map<Enums::UnitNames, int> GlobalControl::GetUnitsXP() const {
    // The experience is worked out from both managers together, so if either is absent the result
    // is an empty map and not partial figures.
    if (!_unitXPManager || !_buildingManager)
        return {};
    return _unitXPManager->GetUnitsXP(*_buildingManager);
}

bool GlobalControl::HasUnitReachedMaxLevel(Enums::UnitNames unit) const {
    return _unitXPManager && _unitXPManager->HasUnitReachedMaxLevel(unit);
}

void GlobalControl::JumpCameraToBase() {
    // A scene without cameras (a test's) has nothing to jump; no controller is made up for it.
    if (!CameraController::HasInstance())
        return;
    CameraController* cameras = CameraController::Instance();
    if (CameraJumpScript* jump = cameras != nullptr ? cameras->GetCameraJumpScript() : nullptr)
        jump->JumpToBase();
}

void GlobalControl::OnCinematicsStopped() {
    // The two routines run side by side: the tutorial waits a single frame, while the queue waits
    // its interval before each action.
    StartCoroutine(RunActionsInQueue());
    StartCoroutine(ShowNextTutorialStep());
}

Routine GlobalControl::RunActionsInQueue() {
    // The queue may grow while it runs, so its length is read afresh each time.
    for (std::size_t i = 0; i < _actionsQueue.size(); ++i) {
        // The wait precedes each action, so with two entries the first runs after one interval and
        // the second after two. Indexing instead of iterators keeps the loop valid when the vector
        // grows and moves its storage.
        co_await WaitForSeconds(kActionsIntervalSeconds);
        if (_actionsQueue[i])
            _actionsQueue[i]();
    }
}

void GlobalControl::OnPlayerLogged() {
    Log::Info("Start-up action: daily login check");
    // The callback opens the window and grants nothing; the reward is paid later through
    // ClaimReward. Without the window in the scene, the offer is only logged.
    _dailyLoginData.OnPlayerLogged(
        DateTime::Now(), [this](const std::string& rewardID, bool hasMissedReward) {
            Log::Info("Daily reward \"" + rewardID + "\" offered" +
                      (hasMissedReward ? " after a missed day" : ""));
            if (DailyLoginWindow* window = FindSceneWindow<DailyLoginWindow>(world()))
                window->ShowWindow(rewardID, hasMissedReward);
        });
}

void GlobalControl::ClaimReward() {
    // The reward is looked up before anything changes, so an id that is not in the database leaves
    // the login data uncollected.
    const DailyReward* reward = DailyRewardsDatabase::GetDailyRewardByID(_dailyLoginData.CurrentRewardID());
    if (reward == nullptr)
        return;
    _dailyLoginData.CollectReward();
    DailyRewardGrant::Grant(*this, *reward);
    Log::Info("Daily reward \"" + reward->rewardID + "\" claimed (day " +
              std::to_string(_dailyLoginData.CurrentLoginDay()) + ")");
    // The window stopped the clock, and with it the periodic save: what was granted is kept now.
    SaveGameNow();
}

void GlobalControl::ResetDailyLoginAndCollectFirstReward() {
    // The reset must come first, because ClaimReward reads the current reward id and would
    // otherwise pay the reward of the old streak.
    _dailyLoginData.ResetDailyLogin();
    ClaimReward();
}

void GlobalControl::CheckPlayerOfflineRevenue() {
    Log::Info("Start-up action: offline revenue check");
    const std::optional<DateTime> quitDate = ReadQuitDate();
    // The queue runs again whenever an intro ends; one absence is paid once.
    if (!quitDate || quitDate == _offlineRevenueCountedFrom)
        return;
    // Noted before the calculation, so an absence that earned nothing is not worked out again
    // either.
    _offlineRevenueCountedFrom = quitDate;
    const int maxCapacity = GetOfflineRevenueCapacity();
    auto revenue = OfflineRevenueManager::CalculatePlayerOfflineRevenue(
        *quitDate, GetUnitsXP(), GetUnitsAverageAttackPower(), GetBuildingsCount(), maxCapacity,
        GameResourcesDatabase::GetAllItems(), RemoteConfigManager::GetGoldOfflineRevenueFactor());
    const int minutesAway = OfflineRevenueManager::MinutesAway(*quitDate, DateTime::Now());
    if (!revenue) {
        Log::Info("Offline revenue: nothing earned in " + std::to_string(minutesAway) + " minutes away");
        return;
    }
    // The revenue is described before it is moved into the window below; after the move its
    // contents can no longer be relied on.
    Log::Info("Offline revenue: " + std::to_string(minutesAway) + " minutes away (at most " +
              std::to_string(maxCapacity) + " count): " + OfflineRevenueManager::Describe(*revenue));
    // Only shown here. The resources, experience and items reach the player through
    // CollectOfflineRevenue.
    if (OfflineRevenueWindow* window = FindSceneWindow<OfflineRevenueWindow>(world()))
        window->ShowWindow(*quitDate, std::move(*revenue));
}

std::optional<DateTime> GlobalControl::ReadQuitDate() {
    // An unreadable date is set aside and, like the earliest date, is no time the player left:
    // counting from it would pay out the whole capacity and a rare item.
    const DateTime date = ReadSavedDate(SaveKey::PLAYER_QUIT_DATE);
    if (date.IsMinValue())
        return std::nullopt;
    return date;
}

void GlobalControl::CollectOfflineRevenue(const OfflineRevenueData& revenue) {
    // Each amount is both added to the wallet and tallied as earned offline; leaving out the
    // second call would make the tally fall behind the wallet. Experience and items are added only
    // if their holders exist.
    for (const auto& [resource, amount] : revenue.resourcesEarned) {
        AddResource(resource, amount);
        PlayTally::Earned(PlayTally::Source::Offline, resource, amount);
    }
    if (_unitXPManager) {
        for (const auto& [unit, xp] : revenue.unitsXPGained)
            _unitXPManager->AddXp(unit, xp);
    }
    if (_inventory) {
        for (const ItemInstance& item : revenue.itemsReceived)
            _inventory->AddItem(item);
    }
}

void GlobalControl::OpenBetaPanel() {
    if (PanelBetaWindow* panel = FindSceneWindow<PanelBetaWindow>(world()))
        panel->ShowWindow();
}

void GlobalControl::TryToShowTutorialStep(Enums::TutorialStep step) {
    TutorialManager::TryToAdvanceFrom(step);
}

Routine GlobalControl::ShowNextTutorialStep() {
    co_await WaitForNextFrame{};
    TryToShowTutorialStep(Enums::TutorialStep::PreStep2ClickEmptyBuidling);
    // A later start that already built something goes straight on to the sawmill and quarry.
    TryToShowTutorialStep(Enums::TutorialStep::PresStep3ClickSawmillOrQuarry);
}

std::vector<GameObject*> GlobalControl::GetTutorialArrowOfEmptyBuilding() const {
    const LevelController* level = CurrentLevelController();
    // Without a current level the list is empty, so callers can loop over it without a check of
    // their own.
    return level == nullptr ? std::vector<GameObject*>{} : level->GetEmptyBuildingsTutorialArrows();
}

std::vector<GameObject*> GlobalControl::GetTutorialArrowOfSawmillAndQuarry() const {
    const LevelController* level = CurrentLevelController();
    return level == nullptr ? std::vector<GameObject*>{} : level->GetSawmillAndQuarryTutorialArrows();
}

// --- Every frame ----------------------------------------------------------------------------

void GlobalControl::Update() {
    if (_stateBuilt)
        TryShowRateUsPopup();
}

void GlobalControl::TryShowRateUsPopup() {
    // Once the rated key exists, or when the configured time is 0, the time is not counted at all.
    // Without the test for 0 the window would open on every frame.
    if (Prefs().HasKey(SaveKey::GAME_RATED_KEY) || _rateUsWindowTimeInSec == 0.0f)
        return;
    _currentTimeInGame += Time::DeltaTime();
    if (_currentTimeInGame >= _rateUsWindowTimeInSec) {
        OpenRateUsWindow();
        // Counting starts over after each showing, so at 1800 seconds the window returns every
        // half hour of counted play until the rated key is stored.
        _currentTimeInGame = 0.0f;
    }
}

void GlobalControl::OpenRateUsWindow() {
    if (RateUsWindow* window = FindSceneWindow<RateUsWindow>(world()))
        window->ShowWindow();
}

// --- Saving ---------------------------------------------------------------------------------

Routine GlobalControl::ScheduleNextSave() {
    // The loop has no exit of its own; ResetGame ends it through _saveRoutine. The wait comes
    // first, so the first periodic save falls one interval after the level opened.
    while (true) {
        co_await WaitForSeconds(kSaveGameIntervalSeconds);
        SaveGameNow();
    }
}

void GlobalControl::SaveGameNow() {
    // Periodic saves, pausing, quitting, claiming a reward and leaving a level all pass through
    // this check. It turns away a hub that never built its state, one whose store was erased, and
    // one whose level is not open yet.
    if (!_stateBuilt || _storeErased || !_levelActive)
        return;
    SaveLoadManager::SaveAll(*this, allSlots);
}

void GlobalControl::SaveGameTime() {
    PlayerPrefsWrapper::SetFloat(SaveKey::GAME_TIME_KEY, _currentTimeInGame);
}

DateTime GlobalControl::SavePlayerQuitDate() {
    // The moment is taken once and returned, so the reminder scheduled on pause is counted from
    // exactly the date that was saved.
    const DateTime now = DateTime::Now();
    PlayerPrefsWrapper::SetString(SaveKey::PLAYER_QUIT_DATE, JsonDateTime::Write(now));
    return now;
}

void GlobalControl::SaveLevelsResultsData() {
    PlayerPrefsWrapper::SetString(SaveKey::LEVELS_RESULTS_DATA, _levelsResultsData.ToJson());
}

int GlobalControl::GetOfflineRevenueCapacity() const {
    // The capacity is in minutes; the base value applies until a preference is stored. It limits
    // the revenue and also sets the time of the reminder.
    return Prefs().GetInt(SaveKey::OFFLINE_REVENUE_CAPACITY,
                          Constants::BASE_OFFLINE_REVENUE_CAPACITY_IN_MINUTES);
}

void GlobalControl::SetNextFreeChestCooldown() {
    // Only the date in memory changes here; this method does not write the preference that
    // SetupLootBoxesData reads.
    _nextFreeChestDate = DateTime::Now().AddHours(Constants::NEXT_FREE_CHEST_COOLDOWN);
}

void GlobalControl::SetNextAdChestCooldown() {
    _nextAdChestDate = DateTime::Now().AddHours(Constants::NEXT_AD_CHEST_COOLDOWN);
}

// --- Loot -------------------------------------------------------------------------------------

std::vector<const ItemSchema*> GlobalControl::GetItemsAvailableOnCurrentLevel() const {
    const LevelController* level = CurrentLevelController();
    if (level == nullptr)
        return {};
    // The database is asked by level id, not by the level's position in _allLevels, and with the
    // difficulty read at start-up.
    return GameResourcesDatabase::GetItemsAvailableOnCurrentLevel(level->LevelID(), _currentDifficulty);
}

std::vector<const UnitCard*> GlobalControl::GetCardsAvailableOnCurrentLevel() const {
    const LevelController* level = CurrentLevelController();
    if (level == nullptr)
        return {};
    return GameResourcesDatabase::GetCardsAvailableOnCurrentLevel(level->LevelID(), _currentDifficulty);
}

void GlobalControl::FlashLoot(const std::vector<ItemInstance>& items,
                              const std::vector<std::pair<Enums::UnitNames, int>>& cards) {
    // A scene without the popup (a test's) has nothing to show; none is made up for it.
    if (!LootFlashWindow::HasInstance())
        return;
    if (LootFlashWindow* window = LootFlashWindow::Instance())
        window->FlashItemsAndCards(items, cards);
}

// --- Level run ------------------------------------------------------------------------------

void GlobalControl::UpdateCurrentLevelResult(int starsCount) {
    const LevelController* level = CurrentLevelController();
    if (level == nullptr)
        return;
    // Stars are kept per difficulty and level id, and written to the preferences at once without
    // waiting for the periodic save.
    _levelsResultsData.SetStars(_currentDifficulty, level->LevelID(), starsCount);
    SaveLevelsResultsData();
}

void GlobalControl::AdvanceLevel() {
    // What was earned since the last periodic save goes with the player to the map.
    SaveGameNow();
    // Tracking is cleared only after the save above, so the save still sees the buildings as they
    // were tracked.
    ClearBuildingTracking();
    AnalyticsEventsManager::SendLevelAdvancedEvent(_currentLevelIndex);
    PreferenceStore& store = Prefs();
    store.DeleteKey(SaveKey::IS_LEVEL_ACTIVE);
    // Progress only moves forward. Beating position 2 while 2 is stored raises it to 3; replaying
    // position 0 afterwards leaves the 3 alone.
    if (_currentLevelIndex >= store.GetInt(SaveKey::NEXT_LEVEL_TO_BEAT, 0))
        store.SetInt(SaveKey::NEXT_LEVEL_TO_BEAT, _currentLevelIndex + 1);
    // Flushed before the scene change is requested, so the new progress is stored before the next
    // scene is asked for.
    store.Flush();
    // Asynchronous: this runs inside the victory screen's handler, which a scene change must not
    // pull away from under it.
    world().scenes().LoadSceneAsync(Scenes::Loading);
}

void GlobalControl::ClearBuildingTracking() {
    if (_buildingManager)
        _buildingManager->ClearBuildingTracking();
}

void GlobalControl::ResetGame() {
    AnalyticsEventsManager::SendButtonClickedEvent("reset_game");
    // Nothing may write the old game back: not the periodic save, not pausing, not quitting.
    _storeErased = true;
    // The flag above is set before the erase, so a save triggered by the quit request finds
    // _storeErased and returns. The erase is flushed before that request is made.
    StopCoroutine(_saveRoutine);
    Prefs().DeleteAll();
    Prefs().Flush();
    world().RequestQuit();
}

// --- Leaving --------------------------------------------------------------------------------

void GlobalControl::OnApplicationPause(bool paused) {
    // Resuming also arrives here, with paused false, and does nothing. The quit date is written
    // even while the level is still loading, whereas SaveGameNow also waits for _levelActive.
    if (!paused || !_stateBuilt || _storeErased)
        return;
    const DateTime quitDate = SavePlayerQuitDate();
    ScheduleOfflineRevenueReminder(quitDate);
    ScheduleDailyLoginReminder();
    // The player may never come back from a pause: keep the last seconds of progress.
    SaveGameNow();
}

void GlobalControl::ScheduleOfflineRevenueReminder(const DateTime& quitDate) {
    if (NotificationsScheduler::HasInstance()) {
        // The reminder falls when the capacity is full: leaving at 10:00 with 120 minutes of
        // capacity schedules it for 12:00. HasInstance is asked first, so a scene without a
        // scheduler simply has no reminder.
        if (NotificationsScheduler* scheduler = NotificationsScheduler::Instance())
            scheduler->ScheduleOfflineRevenueNotification(quitDate.AddMinutes(GetOfflineRevenueCapacity()));
    }
}

void GlobalControl::ScheduleDailyLoginReminder() {
    if (NotificationsScheduler::HasInstance()) {
        if (NotificationsScheduler* scheduler = NotificationsScheduler::Instance())
            scheduler->ScheduleDailyLoginNotification(
                _dailyLoginData.LastLoginDate().AddHours(Constants::HOURS_TO_NEXT_DAILY_REWARD));
    }
}

void GlobalControl::OnApplicationQuit() {
    // Everything is still alive here, unlike during destruction: the right moment for the last save.
    SaveGameNow();
}

void GlobalControl::OnDestroy() {
    if (_stateBuilt) {
        // After a reset no date may be written, or the erased store would hold a key again.
        // Otherwise leaving the scene also stamps the date, so time spent on the stage map counts
        // as time away.
        if (!_storeErased)
            SavePlayerQuitDate();
        // The listener points at this object, so it has to be disconnected before the object goes.
        // It was connected only if Awake ran to its end, hence the outer check.
        _cinematicsStopped.Disconnect();
    }
    Singleton<GlobalControl>::OnDestroy();
}

float GlobalControl::GetUnitsAverageAttackPower() const {
    // Averages over the tracked unit buildings. SetLevelActive empties that list, so the result
    // covers only buildings added since the level was opened.
    return UnitStatisticsManager::GetUnitsAverageAttackPower(_unitsBuildings.Buildings());
}

}  // namespace orc::game
