/*
 * Carries changes of layer, active flag, parent and component set through to the component hooks
 * and to the World. An object stores its new value first and then asks the World to refresh
 * activation or wake a component, so code run from there reads the new state. Components pair
 * their own OnEnable and OnDisable calls here and hand their coroutines to the World's routines.
 */
#include "engine/core/GameObject.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace orc {

GameObject::GameObject(World& world, ObjectId id, std::string name)
    : world_(&world), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Runs before the members are destroyed, so the transform is still whole when the watch drops
    // it.
    if (transform_.watch_ != nullptr)
        transform_.watch_->Forget(transform_);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("A game object's layer must be between 0 and 31; '" + name_ + "' keeps layer " +
                     std::to_string(layer_));
        return;
    }
    if (layer == layer_)
        return;
    layer_ = layer;
    // By index: a hook may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Destroyed components can still sit in the list, so they are passed over.
        if (!components_[i]->destroyed_)
            components_[i]->OnLayerChanged();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_->RefreshActivation(*this);
}

int GameObject::SceneHandle() const {
    const Transform* t = &transform_;
    while (t->Parent() != nullptr)
        t = t->Parent();
    return t->gameObject().scene_;
}

void GameObject::OnHierarchyChanged() {
    NoteStateChanged();
    world_->RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks) {
    Component& c = *component;
    c.owner_ = this;
    c.frameHooks_ = frameHooks;
    c.ownerDestroyRequested_ = IsDestroyRequested();
    components_.push_back(std::move(component));
    // Registering and waking come last because the component needs its owner and hook flags by
    // then.
    world_->RegisterComponent(c);
    world_->WakeIfActive(c);
}

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The new flag is kept even when no hook may run now; IsActiveAndEnabled reads it later.
    if (destroyed_ || IsDestroyRequested() || !owner_->ActiveInHierarchy())
        return;
    if (enabled && awake_ && !enabledCalled_) {
        // Set before the hook, so a SetEnabled(false) from inside OnEnable still reaches
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_)
            owner_->world().pendingStart_.push_back(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return owner_->world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    owner_->world().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    owner_->world().routines().StopAllOf(*this);
}

}  // namespace orc
