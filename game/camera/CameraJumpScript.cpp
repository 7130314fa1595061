/*
 * Moves the camera to the town or to the front of the fight in the current level. Both jumps set
 * the ground's rectangle as the camera's limits, place the camera, and report the click only if
 * there was a camera to place. The limits are enforced by a CameraBounds on the camera's object,
 * which corrects the position in its late update, so the view may end short of the target.
 */
#include "game/camera/CameraJumpScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderable.h"
#include "game/battle/FighterTags.h"
#include "game/battle/LevelController.h"
#include "game/camera/CameraBounds.h"
#include "game/camera/ControlCamera.h"
#include "game/core/GlobalControl.h"
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {
namespace {

// The hub's current level, without creating a hub where there is none.
const LevelController* CurrentLevel() {
    if (!GlobalControl::HasInstance())
        return nullptr;
    const GlobalControl* hub = GlobalControl::Instance();
    return hub != nullptr ? hub->CurrentLevelController() : nullptr;
}

}  // namespace

void CameraJumpScript::Awake() {
    if (!_cam)
        _cam = Camera::Main(world());
}

Camera* CameraJumpScript::GetCamera() const {
    if (!_cam)
        _cam = Camera::Main(world());
    return _cam.Get();
}

void CameraJumpScript::JumpToBase() {
    const LevelController* level = CurrentLevel();
    const GameObject* town = level != nullptr ? level->CameraJumpTownPosition() : nullptr;
    if (town == nullptr)
        return;
    const Vec3 target = town->transform().Position();
    KeepOverGround(*level);
    if (PlaceCamera({target.x, kJumpHeight, target.z}))
        AnalyticsEventsManager::SendButtonClickedEvent("jump_to_base");
}

void CameraJumpScript::JumpToFight() {
    const LevelController* level = CurrentLevel();
    if (level == nullptr || level->MainSpawnPoint() == nullptr || level->CameraJumpTownPosition() == nullptr)
        return;
    const Vec3 town = level->CameraJumpTownPosition()->transform().Position();
    KeepOverGround(*level);
    // The spawn point is the answer when no player unit is found.
    Vec3 front = level->MainSpawnPoint()->transform().Position();
    // Below any squared distance, so even a unit standing exactly on the town position replaces
    // the spawn point. Squared distances rank like real ones: units 10 and 20 away compare as 100
    // and 400, and the second wins.
    float farthest = -1.0f;
    for (const GameObject* unit : world().FindObjectsWithTag(FighterTags::kPlayerUnit)) {
        const Vec3 position = unit->transform().Position();
        const float distance = SqrDistance(position, town);
        // Ties keep the first one found.
        if (distance > farthest) {
            farthest = distance;
            front = position;
        }
    }
    // The camera is set back equally on x and z at a fixed height; the front unit's own height is
    // ignored.
    if (PlaceCamera({front.x - kFightViewOffset, kJumpHeight, front.z - kFightViewOffset}))
        AnalyticsEventsManager::SendButtonClickedEvent("jump_to_fight");
}

void CameraJumpScript::KeepOverGround(const LevelController& level) {
    Camera* camera = GetCamera();
    const GameObject* ground = level.Ground();
    const Renderable* look = ground != nullptr ? ground->GetComponent<Renderable>() : nullptr;
    if (camera == nullptr || look == nullptr)
        return;
    auto* bounds = camera->gameObject().GetComponent<CameraBounds>();
    // Added once and reused, so a later jump only replaces the rectangle.
    if (bounds == nullptr)
        bounds = camera->gameObject().AddComponent<CameraBounds>();
    const Vec3 centre = ground->transform().Position();
    const Vec2 half{look->Size().x / 2, look->Size().z / 2};
    // The y of these Vec2 values carries world z. A ground centred at x 10, z 20 and sized 60 by
    // 40 allows x from -20 to 40 and z from 0 to 40.
    bounds->SetBounds({centre.x - half.x, centre.z - half.y}, {centre.x + half.x, centre.z + half.y});
}

bool CameraJumpScript::PlaceCamera(Vec3 position) {
    Camera* camera = GetCamera();
    if (camera == nullptr)
        return false;
    camera->transform().SetPosition(position);
    // Leftover drag motion could carry the camera off the chosen spot; controls of other cameras
    // keep theirs.
    for (ControlCamera* control : world().FindAll<ControlCamera>()) {
        if (control->GetCamera() == camera)
            control->StopInertia();
    }
    return true;
}

}  // namespace orc::game
