/*
 * Ties one game object to one crowd agent. Enabling attaches the component to the NavigationWorld
 * and disabling detaches it; in between, Place takes an agent from the crowd and FollowAgent
 * copies its position and heading to the transform. Commands and queries go through Crowd(), which
 * is null when there is no navigation or no mesh crowd, and then fall back to neutral answers.
 * params_ outlives any single agent, while id_ is valid only for the current one.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace orc {

namespace {

NavVec3 ToNav(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromNav(NavVec3 v) {
    return {v.x, v.y, v.z};
}

// Below this horizontal speed the walking direction is noise and the object keeps its facing.
constexpr float kMinTurningSpeedSqr = 1e-4f;

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // Normally OnDisable has given the agent back; this covers a component torn down with its World.
    if (navigation_ != nullptr)
        navigation_->Detach(*this);
}

NavCrowd* NavMeshAgent::Crowd() const {
    return navigation_ != nullptr ? navigation_->Crowd() : nullptr;
}

void NavMeshAgent::OnEnable() {
    world().System<NavigationWorld>().Attach(*this);
}

void NavMeshAgent::OnDisable() {
    Release();
}

// Also reached when nothing is attached, so it tests navigation_ first, as the destructor does.
void NavMeshAgent::Release() {
    if (navigation_ != nullptr)
        navigation_->Detach(*this);
}

void NavMeshAgent::Place() {
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr)
        return;
    // If the crowd takes no agent, id_ stays null and the object is left where it stands; settings
    // made meanwhile remain in params_ for the next Place.
    id_ = crowd->Add(ToNav(transform().Position()), params_);
    if (id_.IsNull())
        return;
    // The position is read back because the crowd may have moved the agent onto the mesh; the
    // object has to match it from the start.
    lastPlaced_ = crowd->Position(id_);
    transform().SetPosition(FromNav(lastPlaced_));
}

void NavMeshAgent::FollowAgent(Transform& transform) {
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr || id_.IsNull())
        return;
    const NavVec3 position = crowd->Position(id_);
    // An agent that has not moved leaves the transform alone, so a rotation or position set by
    // other code lasts until the agent moves again.
    if (position == lastPlaced_)
        return;
    lastPlaced_ = position;
    transform.SetPosition(FromNav(position));
    if (updateRotation_) {
        const NavVec3 v = crowd->Velocity(id_);
        // Compares squares to avoid a root: the limit equals a speed of 0.01. A velocity of (0.03,
        // 0.04) on the ground gives 0.0025 and turns the object. Height is left out, so slopes do
        // not tilt it.
        if (v.x * v.x + v.z * v.z > kMinTurningSpeedSqr) {
            transform.SetRotation(Quat::LookRotation(Vec3{v.x, 0.0f, v.z}));
        }
    }
}

bool NavMeshAgent::Warp(Vec3 position) {
    NavCrowd* crowd = Crowd();
    if (crowd == nullptr || id_.IsNull()) {
        // Not on a mesh: the object moves, and an agent taken later starts there.
        transform().SetPosition(position);
        return true;
    }
    if (!crowd->Warp(id_, ToNav(position)))
        return false;
    // Recorded so that the next FollowAgent does not take the jump for a step and turn the object.
    lastPlaced_ = crowd->Position(id_);
    transform().SetPosition(FromNav(lastPlaced_));
    return true;
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
    NavCrowd* crowd = Crowd();
    return crowd != nullptr && crowd->SetDestination(id_, ToNav(destination));
}

void NavMeshAgent::Stop() {
    if (NavCrowd* crowd = Crowd())
        crowd->Stop(id_);
}

void NavMeshAgent::ResetPath() {
    Stop();
}

bool NavMeshAgent::PathPending() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr && crowd->PathPending(id_);
}

bool NavMeshAgent::HasPath() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr && crowd->HasPath(id_);
}

float NavMeshAgent::RemainingDistance() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr ? crowd->RemainingDistance(id_) : 0.0f;
}

Vec3 NavMeshAgent::Velocity() const {
    const NavCrowd* crowd = Crowd();
    return crowd != nullptr ? FromNav(crowd->Velocity(id_)) : Vec3{};
}

Vec3 NavMeshAgent::Destination() const {
    const NavCrowd* crowd = Crowd();
    // Without an agent the answer is the object's own position, which reads as having arrived.
    return crowd != nullptr && !id_.IsNull() ? FromNav(crowd->PathEnd(id_)) : transform().Position();
}

void NavMeshAgent::PushParams() {
    if (NavCrowd* crowd = Crowd()) {
        // Without a crowd this is skipped, and the values wait in params_ until Place passes them
        // to Add.
        crowd->SetParams(id_, params_);
        // Only a real agent is read back; the answer for a null id would replace the component's
        // own settings. Afterwards getters such as Speed() return the clamped values.
        if (!id_.IsNull())
            params_ = crowd->Params(id_);  // as the crowd clamped them
    }
}

void NavMeshAgent::SetSpeed(float speed) {
    params_.speed = speed;
    PushParams();
}

void NavMeshAgent::SetHeight(float height) {
    params_.height = height;
    PushParams();
}

void NavMeshAgent::SetRadius(float radius) {
    params_.radius = radius;
    PushParams();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    params_.acceleration = acceleration;
    PushParams();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    params_.stoppingDistance = distance;
    PushParams();
}

}  // namespace orc
