#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/fwd.h"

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
// OnApplicationPause(bool) and OnApplicationQuit() reach every awake component; OnLayerChanged()
// reaches every component of an object whose layer changed.
// The per-frame hooks are only called on components whose class overrides them (see FrameHooksOf).
class Component : public Object {
public:
    // The per-frame hooks, as bits.
    enum FrameHook : std::uint8_t {
        kFixedUpdateHook = 1u << 0,
        kUpdateHook = 1u << 1,
        kLateUpdateHook = 1u << 2,
    };

    // Which per-frame hooks a component class overrides. Most components (data holders, parts that
    // only answer calls from others) override none, and calling an empty virtual on each of them
    // three times a frame cost a fifth of a busy scene's frame, so the loop keeps one list per hook
    // and files a component only under the hooks its class overrides. The answer is taken from
    // the class itself when the component is added, not from a first call at run time: a class whose
    // own Update calls its base's Update must stay in the list even when that base is Component.
    // A hook counts as overridden unless `&T::Hook` still names Component's own; when the override
    // cannot be seen from here (a private one), it counts as overridden too, so nothing is ever
    // skipped by mistake.
    template <typename T>
    static constexpr std::uint8_t FrameHooksOf();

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
    // Destruction was asked for this component or its object: readers of many components (the
    // render snapshot) can skip the dying ones without reading every owner.
    bool IsThisOrOwnerDestroyRequested() const { return IsDestroyRequested() || ownerDestroyRequested_; }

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
    virtual void OnLayerChanged() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    std::uint64_t serial_ = 0;     // registration order; the World's lists are sorted by it
    std::uint8_t frameHooks_ = 0;  // FrameHooksOf the component's class
    bool enabled_ = true;
    bool awake_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;  // OnDestroy ran
    // The owner's destruction was requested: copied here so the frame loop's passes decide whom to
    // call from the component alone, without reading every owner.
    bool ownerDestroyRequested_ = false;
};

template <typename T>
constexpr std::uint8_t Component::FrameHooksOf() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from orc::Component");
    using Hook = void (Component::*)();
    std::uint8_t hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; }) {
        hooks |= kFixedUpdateHook;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; }) {
        hooks |= kUpdateHook;
    }
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; }) {
        hooks |= kLateUpdateHook;
    }
    return hooks;
}

}  // namespace orc
