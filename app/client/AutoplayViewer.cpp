/*
 * Chooses a ground point worth watching and lends the main camera a place that looks at it. Update
 * picks the target each frame, the town for a few seconds after a purchase and otherwise the
 * soldiers' front, and glides the focus and the height toward it. Apply then moves the camera and
 * remembers where it stood, and Restore puts it back, so the two must be called as a pair around
 * whatever reads the camera.
 */
#include "app/client/AutoplayViewer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/FighterTags.h"
#include "game/battle/LevelController.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/camera/CameraJumpScript.h"
#include "game/core/GlobalControl.h"

namespace orc::app {
namespace {

// Soldiers this much farther from the gathering point than its radius have been sent off.
constexpr float kDispatchedMargin = 6.0f;

const game::LevelController* CurrentLevel() {
    if (!game::GlobalControl::HasInstance())
        return nullptr;
    const game::GlobalControl* hub = game::GlobalControl::Instance();
    return hub != nullptr ? hub->CurrentLevelController() : nullptr;
}

// The ground point in the middle of the camera's view from `position`.
Vec3 GroundAhead(const Camera& camera, Vec3 position) {
    // From height 30 with forward.y at -0.6 the ray runs 30 / 0.6 = 50 units and ends at height 0.
    // The floor of 0.05 keeps a level view from dividing by zero.
    const Vec3 forward = camera.Forward();
    return position + forward * (position.y / std::max(-forward.y, 0.05f));
}

}  // namespace

std::optional<Vec3> AutoplayViewer::Target(World& world, bool building) const {
    const game::LevelController* level = CurrentLevel();
    const Camera* camera = Camera::Main(world);
    // The intro flight and the stage map show themselves.
    if (level == nullptr || camera == nullptr || level->IsPlayingIntro() ||
        !level->gameObject().ActiveInHierarchy() || level->CameraJumpTownPosition() == nullptr ||
        level->MainSpawnPoint() == nullptr || camera->Forward().y > -0.05f) {
        return std::nullopt;
    }
    const Vec3 townStand = level->CameraJumpTownPosition()->transform().Position();
    const Vec3 town = GroundAhead(*camera, {townStand.x, game::CameraJumpScript::kJumpHeight, townStand.z});
    if (building)
        return town;
    const GameObject& gathering = *level->MainSpawnPoint();
    const auto* spawn = gathering.GetComponent<game::MainSpawnPointController>();
    // Without the controller component the radius is 10 + 6 = 16 units.
    const float radius = (spawn != nullptr ? spawn->GetActiveRadius() : 10.0f) + kDispatchedMargin;
    const Vec3 gatherAt = gathering.transform().Position();
    // The front: the middle of the soldiers that left the gathering point, leaning toward the
    // one farthest out.
    Vec3 sum{};
    int count = 0;
    float farthest = -1;
    Vec3 lead{};
    for (const GameObject* unit : world.FindObjectsWithTag(game::FighterTags::kPlayerUnit)) {
        const Vec3 at = unit->transform().Position();
        if (SqrDistance(at, gatherAt) < radius * radius)
            continue;
        sum = sum + at;
        ++count;
        const float d = SqrDistance(at, townStand);
        if (d > farthest) {
            farthest = d;
            lead = at;
        }
    }
    if (count == 0)
        return town;
    const Vec3 middle = sum * (1.0f / static_cast<float>(count));
    // Halfway between the average and the farthest soldier: a middle at x 10 and a lead at x 20
    // give x 15, so one runner cannot pull the whole view away.
    const Vec3 front = middle * 0.5f + lead * 0.5f;
    return Vec3{front.x, 0, front.z};
}

void AutoplayViewer::Update(World& world, int purchases, double now, float deltaTime) {
    // The first call finds purchases_ at -1 and only records the count. After a visit starting at
    // 100 s the town shows until 103 s; a purchase at 110 s is recorded but starts no visit, and
    // one from 115 s on does.
    if (purchases != purchases_) {
        const bool visitDue =
            now - lastPurchaseAt_ >= kTownSecondsAfterPurchase + kFrontSecondsBetweenTownVisits;
        if (purchases_ >= 0 && visitDue)
            lastPurchaseAt_ = now;
        purchases_ = purchases;
    }
    const bool building = now - lastPurchaseAt_ < kTownSecondsAfterPurchase;
    const std::optional<Vec3> target = Target(world, building);
    if (!target) {
        // Forgetting the focus makes the view jump to the next target instead of gliding there
        // from an old place.
        focus_.reset();
        return;
    }
    const float wantedHeight = building ? game::CameraJumpScript::kJumpHeight : kFrontHeight;
    if (!focus_) {
        focus_ = *target;
        height_ = wantedHeight;
        return;
    }
    // Exponential easing makes the glide independent of the frame rate: two steps of half the time
    // cover the same share as one full step. At 1/60 s the share is about 0.025.
    const float t = 1.0f - std::exp(-kGlideRate * std::max(deltaTime, 0.0f));
    focus_ = *focus_ + (*target - *focus_) * t;
    height_ += (wantedHeight - height_) * t;
}

void AutoplayViewer::Apply(World& world) {
    botPosition_.reset();
    Camera* camera = Camera::Main(world);
    if (!focus_ || camera == nullptr)
        return;
    const Vec3 forward = camera->Forward();
    if (forward.y > -0.05f)
        return;
    botPosition_ = camera->Position();
    // Backs away from the focus along the view direction until the camera is height_ above it:
    // height 48 with forward.y at -0.6 means 80 units back. The direction itself is unchanged.
    camera->transform().SetPosition(*focus_ - forward * (height_ / -forward.y));
}

void AutoplayViewer::Restore(World& world) {
    Camera* camera = Camera::Main(world);
    if (botPosition_ && camera != nullptr)
        camera->transform().SetPosition(*botPosition_);
    botPosition_.reset();
}

}  // namespace orc::app
