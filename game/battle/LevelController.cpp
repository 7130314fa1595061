/*
 * Runs one level: wakes it when the hub switches to it, prepares it on its first visit and reports
 * when its decisive camp is wiped out. StartLevel drives the first two in a fixed order, from
 * activation through navigation and timers to preparation, and a saved key per level keeps the
 * preparation from repeating. The victory report runs apart from that: Start connects to the
 * camp's signal, so the camp has to be set before Start runs, and setting another one later leaves
 * the connection on the first.
 */
#include "game/battle/LevelController.h"

#include "game/ui/BottomBar.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/LevelData.h"
#include "game/battle/MobSpawnController.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/ICoroutineResettable.h"
#include "game/buildings/ResourceFacility.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"
#include "game/items/LootManager.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {

void LevelController::SetVictoryConditionSpawnPoint(MobSpawnController* camp) {
    _victoryConditionSpawnPoint = camp;
}

void LevelController::SetMainSpawnPoint(GameObject* mainSpawnPoint) {
    _mainSpawnPoint = mainSpawnPoint;
}

void LevelController::SetCameraJumpTownPosition(GameObject* position) {
    _cameraJumpTownPosition = position;
}

void LevelController::Start() {
    if (MobSpawnController* camp = VictoryConditionSpawnPoint()) {
        _victorySubscription = camp->OnMobsDefeated().Connect([this] { OnVictoryConditionCleared(); });
    }
}

void LevelController::OnDestroy() {
    // The connected lambda captures this, so the camp must not be able to call it once the
    // component is gone.
    _victorySubscription.Disconnect();
}

void LevelController::OnVictoryConditionCleared() {
    // Raised before the signal, so a listener that reads FinishLevelOffers sees this offer
    // counted: 1 on the first wipe-out, 2 on the next.
    ++_finishLevelOffers;
    _finishLevelOffered.Emit();
    // The player finishes the level with the bottom bar's button; a scene without the bar
    // (a test fixture) only gets the notification.
    if (BottomBar* bar = world().FindFirst<BottomBar>(true))
        bar->ShowFinishLevelButton();
}

void LevelController::StartLevel() {
    gameObject().SetActive(true);
    BuildNavigation();
    RestartCoroutines();
    PrepareLevel();
}

void LevelController::BuildNavigation() {
    // A level without authored ground (a bare test level) keeps whatever navigation there is.
    if (gameObject().GetComponentInChildren<NavGround>() == nullptr)
        return;
    world().System<NavigationWorld>().BuildFrom(gameObject());
}

void LevelController::RestartCoroutines() {
    for (ICoroutineResettable* resettable : gameObject().GetComponentsInChildren<ICoroutineResettable>()) {
        resettable->RestartCoroutines();
    }
}

void LevelController::PrepareLevel() {
    const std::string key = SaveKey::LEVEL_STARTUP_DONE(_levelID);
    if (Prefs().HasKey(key))
        return;
    const LevelData* data = GameResourcesDatabase::GetLevelData(_levelID);
    if (data == nullptr) {
        // Without any catalogue (a bare scene) there is nothing to prepare; with one, a level lacking
        // its record is an authoring fault.
        if (GameResourcesDatabase::HasInstance()) {
            Log::Error("Level " + std::to_string(_levelID) + " has no level record and cannot be prepared");
        }
        return;
    }
    if (GlobalControl::HasInstance()) {
        GlobalControl::Instance()->InitWoodAndStoneResource(data->startWood, data->startStone);
    }
    if (LevelIntroPath* path = CameraPath())
        path->Play(data->pathAnimTime);
    // Reached only when a record was found: a start that returned above stays unmarked and is
    // tried again next time. Once the key is set, later starts give no more resources, flight or
    // loot.
    PlayerPrefsWrapper::SetInt(key, 1);
    if (LootManager* loot = LootManager::Instance())
        loot->SpawnStartupLoot(*data);
}

LevelIntroPath* LevelController::CameraPath() const {
    // Looked up on first use and kept, hence the mutable field behind a const method. A level
    // without an intro repeats the lookup on each call and returns null, which the callers take as
    // no flight.
    if (!_cameraPath)
        _cameraPath = gameObject().GetComponent<LevelIntroPath>();
    return _cameraPath.Get();
}

bool LevelController::IsPlayingIntro() const {
    const LevelIntroPath* path = CameraPath();
    return path != nullptr && path->IsPlaying();
}

void LevelController::SkipIntro() {
    if (LevelIntroPath* path = CameraPath())
        path->JumpToLastSegment();
}

std::vector<GameObject*> LevelController::GetEmptyBuildingsTutorialArrows() const {
    std::vector<GameObject*> arrows;
    for (const BuildingSlot* slot : gameObject().GetComponentsInChildren<BuildingSlot>(true)) {
        // Slots without an arrow to show are left out, so the list holds no null and can be empty.
        if (GameObject* arrow = slot->GetEmptyBuildingTutorialArrow())
            arrows.push_back(arrow);
    }
    return arrows;
}

std::vector<GameObject*> LevelController::GetSawmillAndQuarryTutorialArrows() const {
    std::vector<GameObject*> arrows;
    for (const ResourceFacility* facility : gameObject().GetComponentsInChildren<ResourceFacility>(true)) {
        if (GameObject* arrow = facility->GetFacilityTutorialArrow())
            arrows.push_back(arrow);
    }
    return arrows;
}

}  // namespace orc::game
