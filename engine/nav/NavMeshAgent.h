#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavCrowd.h"

namespace orc {

class NavigationWorld;

// Puts its object on the World's navigation mesh as one crowd agent. While the component is enabled
// on an active object it holds an agent at the object's position (once a mesh exists); disabling it
// or deactivating the object gives the agent back, so pooled objects waiting for reuse cost nothing.
// The object follows its agent: after every fixed step it is moved to where the agent stands and,
// while walking, turned to face where it goes.
//
// Settings (speed, height...) may be given at any time; they are kept and applied to every agent the
// component holds. Queries on an agent that is not on the mesh answer neutrally (no path, zero).
class NavMeshAgent : public Component {
public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(const NavAgentParams& params) : params_(params) {}
    ~NavMeshAgent() override;

    // Moves at once to `position` (onto the mesh), dropping any path. A disabled agent moves its
    // object, and its agent appears there when enabled. False when the point lies too far from the
    // mesh; nothing moves then.
    bool Warp(Vec3 position);
    // Walks to `destination`; an agent that was stopped or had arrived walks again. False when the
    // agent is not on the mesh or the point is too far from it.
    bool SetDestination(Vec3 destination);
    // Halts at once. The path is forgotten as well (the crowd keeps no path for a halted agent).
    void Stop();
    void ResetPath();

    bool IsOnNavMesh() const { return !id_.IsNull(); }
    bool PathPending() const;
    bool HasPath() const;
    float RemainingDistance() const;
    Vec3 Velocity() const;
    Vec3 Destination() const;

    float Speed() const { return params_.speed; }
    void SetSpeed(float speed);
    float Height() const { return params_.height; }
    void SetHeight(float height);
    float Radius() const { return params_.radius; }
    void SetRadius(float radius);
    float Acceleration() const { return params_.acceleration; }
    void SetAcceleration(float acceleration);
    float StoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float distance);
    // Turn the object toward its walking direction (on by default).
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    // Takes an agent on the World's mesh at the object's position (no-op without a mesh).
    void Place();
    // The crowd went away or is being replaced: forget the agent without touching it.
    void Forget() { id_ = kNullNavAgentId; }
    void Release();
    // `transform` is this component's own (passed in by the navigation, which keeps it at hand).
    void FollowAgent(Transform& transform);
    void PushParams();
    NavCrowd* Crowd() const;

    NavAgentParams params_;
    NavAgentId id_;
    NavigationWorld* navigation_ = nullptr;  // set while enabled
    int listIndex_ = -1;                     // place in the navigation's list while enabled
    NavVec3 lastPlaced_{};
    bool updateRotation_ = true;
};

}  // namespace orc
