#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace orc {

class GameObject;
class Transform;
class World;

// Behaviour attached to a scene object. The engine calls the lifecycle hooks in this order:
//   Awake        once, when the object is first active (at once when added to an active object)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before the component's first FixedUpdate/Update
//   per frame:   FixedUpdate (0..n fixed steps), Update, routines, LateUpdate
//   OnDisable    each time it stops being active and enabled (deactivation also stops its routines)
//   OnDestroy    once, at the end of the frame in which it or its object was destroyed
// OnApplicationPause(bool) and OnApplicationQuit() reach every awake component.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    bool IsAwake() const { return awake_; }

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;      // OnDestroy ran
};

}  // namespace orc
