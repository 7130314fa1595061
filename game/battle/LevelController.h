#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class MobSpawnController;

// The intro camera flight of a level, as the level needs it: whether it is playing, starting it, and
// a jump to its last segment so that it ends (and announces its end) at once. The path animation
// facility provides it on a level object that has an intro (LevelIntroFlight).
class LevelIntroPath : public Component {
public:
    virtual bool IsPlaying() const = 0;
    virtual void JumpToLastSegment() = 0;
    // Flies the whole path over `seconds`.
    virtual void Play(float /*seconds*/) {}
};

// One level of the game scene. All levels stand side by side; the hub keeps exactly one active.
// The level prepares itself the first time it is played (starting wood and stone, the intro flight,
// start-up loot), builds its navigation mesh and restarts its spawners' and farm's timers whenever
// it becomes the current one, and offers the finish every time its decisive camp is wiped out.
class LevelController : public Component {
public:
    // Authored: the level's id, its index in the hub's list plus one.
    int LevelID() const { return _levelID; }
    void SetLevelID(int levelID) { _levelID = levelID; }
    // Authored: the camp whose clearing completes the level, the gathering area and the town view.
    void SetVictoryConditionSpawnPoint(MobSpawnController* camp);
    MobSpawnController* VictoryConditionSpawnPoint() const { return _victoryConditionSpawnPoint.Get(); }
    GameObject* MainSpawnPoint() const { return _mainSpawnPoint.Get(); }
    void SetMainSpawnPoint(GameObject* mainSpawnPoint);
    GameObject* CameraJumpTownPosition() const { return _cameraJumpTownPosition.Get(); }
    void SetCameraJumpTownPosition(GameObject* position);
    // Authored: the level's ground, whose extent keeps the camera over the level.
    GameObject* Ground() const { return _ground.Get(); }
    void SetGround(GameObject* ground) { _ground = ground; }

    // The hub made this the current level.
    void StartLevel();
    // The level has an intro flight and it is playing.
    bool IsPlayingIntro() const;
    // Jumps the intro flight to its end; nothing without one.
    void SkipIntro();

    // The tutorial's arrows: one over each empty building slot (none for a slot holding a
    // building), and those over the sawmill and the quarry.
    std::vector<GameObject*> GetEmptyBuildingsTutorialArrows() const;
    std::vector<GameObject*> GetSawmillAndQuarryTutorialArrows() const;

    // How many times the finish was offered (the decisive camp's waves wiped out so far).
    int FinishLevelOffers() const { return _finishLevelOffers; }
    // Fired with each offer, for the bottom bar's finish button.
    Signal<>& FinishLevelOffered() { return _finishLevelOffered; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    LevelIntroPath* CameraPath() const;
    void BuildNavigation();
    // Spawners and the gold farm restart their timers.
    void RestartCoroutines();
    // First-start preparation: start wood and stone, intro flight, start-up loot; once per level.
    void PrepareLevel();
    void OnVictoryConditionCleared();

    int _levelID = 0;
    mutable Ref<LevelIntroPath> _cameraPath;
    Ref<MobSpawnController> _victoryConditionSpawnPoint;
    Ref<GameObject> _mainSpawnPoint;
    Ref<GameObject> _cameraJumpTownPosition;
    Ref<GameObject> _ground;
    ScopedConnection _victorySubscription;
    int _finishLevelOffers = 0;
    Signal<> _finishLevelOffered;
};

}  // namespace orc::game
