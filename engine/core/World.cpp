/*
 * Owns the objects of one running game and drives their components through waking, starting,
 * updating and destruction. Objects live in numbered slots, while components are also filed in
 * lists ordered by serial, which the frame passes walk by index. Step runs one frame: clocks,
 * starts, fixed steps, updates, late updates, then the queued destruction. Because hooks may
 * create or destroy things in the middle of a pass, destruction blanks list entries instead of
 * removing them, and queues hold Refs that are checked again before use. A global pointer names
 * the current World for static callers such as Time and Singleton.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

namespace orc {
namespace {
World* g_current = nullptr;
// Counted up before use, so the first World has serial 1 and none has 0, the value Singleton keeps
// for "no world".
std::atomic<std::uint64_t> g_worldsMade{0};
}  // namespace

World* World::Current() {
    return g_current;
}

World::World()
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      templates_(std::make_unique<TemplateRegistry>(*this)),
      previous_(g_current),
      serial_(++g_worldsMade) {
    // The newest World becomes current at once; previous_ remembers the one to return to when this
    // one ends.
    g_current = this;
}

World::~World() {
    // Shutdown comes first because its OnDestroy hooks may still use the systems, and DestroyNow
    // needs the scheduler to stop routines.
    Shutdown();
    systems_.clear();
    routines_.reset();
    if (g_current == this)
        g_current = previous_;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    Slot& slot = slots_[index];
    // Raising the generation on each reuse makes old ids fail in Get. If an object in slot 3 had
    // id {4, 5}, the next one there gets {4, 6}, and looking up {4, 5} then gives null.
    ++slot.generation;
    slot.object = std::make_unique<GameObject>(*this, ObjectId{index + 1, slot.generation}, std::move(name));
    GameObject& object = *slot.object;
    ++liveObjects_;
    if (parent != nullptr) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        object.scene_ = scenes_->ActiveSceneHandle();
        scenes_->RootsOf(object.scene_).push_back(&object.transform_);
    }
    // During a build every new tree is held asleep until the build ends, also one made under an
    // awake parent (a template instantiated under a pool), so Awake sees the finished tree.
    if (buildDepth_ > 0 && !IsHeld(parent)) {
        object.held_ = true;
        held_.push_back(&object);
    }
    object.activeInHierarchy_ =
        !object.held_ && (parent == nullptr || parent->gameObject().ActiveInHierarchy());
    return object;
}

GameObject* World::Get(ObjectId id) const {
    // index1 is the slot number plus one. A freed slot that has not been reused still has its old
    // generation, but its object pointer is empty, so the lookup gives null as well.
    if (id.IsNull() || id.index1 > slots_.size())
        return nullptr;
    const Slot& slot = slots_[id.index1 - 1];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
}

// Flags the whole subtree now, so update passes and searches skip it for the rest of the frame,
// but leaves the object alive until FlushDestroyed. Only the top object is queued, since
// DestroyNow gathers the subtree again. A second request does nothing.
void World::Destroy(GameObject& object) {
    if (object.destroyRequested_)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree)
        MarkDestroyRequested(*o);
    destroyQueue_.push_back(&object);
}

void World::MarkDestroyRequested(GameObject& object) {
    object.destroyRequested_ = true;
    object.NoteStateChanged();
    // Copied into each component so that CallUpdates can test it without also loading the owning
    // object.
    for (const auto& component : object.components_)
        component->ownerDestroyRequested_ = true;
}

// The component stops getting updates at once; its OnDisable and OnDestroy run later, when
// FlushDestroyed reaches it.
void World::Destroy(Component& component) {
    if (component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
    DestroyNow(object);
}

// Builds nest: a builder that instantiates another template raises the depth to 2, and its objects
// stay asleep until the outermost build returns.
void World::Build(const std::function<void()>& build) {
    ++buildDepth_;
    build();
    if (--buildDepth_ == 0)
        ReleaseHeld();
}

bool World::IsHeld(const Transform* t) const {
    for (; t != nullptr; t = t->parent_) {
        if (t->gameObject().held_)
            return true;
    }
    return false;
}

void World::ReleaseHeld() {
    // Waking may build more objects; they join the list and are released in the same pass.
    for (std::size_t i = 0; i < held_.size(); ++i) {
        GameObject* o = held_[i].Get();
        if (o == nullptr)
            continue;
        // Unheld first, because RefreshActivation treats a held object as inactive.
        o->held_ = false;
        RefreshActivation(*o);
    }
    held_.clear();
}

void World::RegisterComponent(Component& component) {
    // Serials only grow, and entries are appended, so each list stays sorted by serial.
    // ClearEntry's binary search depends on that.
    component.serial_ = ++nextComponentSerial_;
    const ComponentEntry entry{component.serial_, &component};
    components_.push_back(entry);
    if (component.frameHooks_ & Component::kFixedUpdateHook)
        fixedUpdaters_.push_back(entry);
    if (component.frameHooks_ & Component::kUpdateHook)
        updaters_.push_back(entry);
    if (component.frameHooks_ & Component::kLateUpdateHook)
        lateUpdaters_.push_back(entry);
}

void World::ClearEntry(ComponentList& list, std::uint64_t serial) {
    auto it = std::lower_bound(list.begin(), list.end(), serial,
                               [](const ComponentEntry& e, std::uint64_t s) { return e.serial < s; });
    // The entry is blanked, not erased, so a pass that is walking the list keeps its indexes.
    if (it != list.end() && it->serial == serial)
        it->component = nullptr;
}

// Must check the same hook bits as RegisterComponent, or a list would keep a pointer to a
// component that is about to be freed.
void World::UnfileComponent(const Component& component) {
    listsHaveHoles_ = true;
    ClearEntry(components_, component.serial_);
    if (component.frameHooks_ & Component::kFixedUpdateHook)
        ClearEntry(fixedUpdaters_, component.serial_);
    if (component.frameHooks_ & Component::kUpdateHook)
        ClearEntry(updaters_, component.serial_);
    if (component.frameHooks_ & Component::kLateUpdateHook)
        ClearEntry(lateUpdaters_, component.serial_);
}

void World::CompactComponentLists() {
    // Most frames destroy nothing; walking every list for nothing showed in busy frames.
    if (!listsHaveHoles_)
        return;
    listsHaveHoles_ = false;
    for (ComponentList* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_}) {
        std::erase_if(*list, [](const ComponentEntry& e) { return e.component == nullptr; });
    }
}

void World::CompactComponentListsIfIdle() {
    // A pass walking a list by index would skip entries or run off its end if the list shrank
    // under it; the frame's end compacts them anyway.
    if (!stepping_ && walkingComponents_ == 0)
        CompactComponentLists();
}

// Runs Awake once in a component's life and OnEnable each time it becomes active and enabled.
// Start is not called here but queued for RunPendingStarts.
void World::WakeIfActive(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.ActiveInHierarchy() || c.destroyRequested_ || o.destroyRequested_)
        return;
    if (!c.awake_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c.awake_ = true;
        c.Awake();
    }
    // Everything is tested again because Awake may have disabled, deactivated or destroyed the
    // component; Singleton's Awake does the last for a duplicate.
    if (c.enabled_ && !c.enabledCalled_ && !c.destroyRequested_ && !o.destroyRequested_ &&
        o.ActiveInHierarchy()) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_)
            pendingStart_.push_back(&c);
    }
}

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
    out.push_back(&object);
    for (Transform* child : object.transform_.children_)
        CollectSubtree(child->gameObject(), out);
}

// Recomputes which objects of a subtree are active and calls the hooks only where the answer
// changed. CollectSubtree lists parents before children, so a parent's new state is already in
// place when its children read it.
void World::RefreshActivation(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        const Transform* parent = o->transform_.parent_;
        const bool parentActive = !o->held_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
        const bool now = o->activeSelf_ && parentActive;
        if (now == o->activeInHierarchy_)
            continue;
        o->activeInHierarchy_ = now;
        o->NoteStateChanged();
        // Index loop: a hook may add components to the object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_)
                continue;
            if (now) {
                WakeIfActive(c);
            } else {
                if (c.enabledCalled_) {
                    c.enabledCalled_ = false;
                    c.OnDisable();
                }
                // Routines end with deactivation, even for a component that was not enabled, and
                // waking does not resume them.
                routines_->StopAllOf(c);
            }
            // A hook may have flipped the object back; stop treating it as changed.
            if (o->activeInHierarchy_ != now)
                break;
        }
    }
}

void World::RunPendingStarts() {
    // Starting may create components that also need a start; they are run in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i].Get();
        // A component can be queued twice, or be disabled or destroyed while it waits. One skipped
        // as disabled is not lost: WakeIfActive queues it again when it is next enabled.
        if (c == nullptr || c->started_ || !c->enabledCalled_ || c->destroyRequested_ ||
            c->gameObject().destroyRequested_ || !c->gameObject().ActiveInHierarchy()) {
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::CallUpdates(const ComponentList& list, void (Component::*hook)()) {
    // Components registered during the pass wait for the next one (they have not started anyway).
    // A busy scene's components lie scattered over the heap, and the first read of each (its flags
    // below) was most of a pass's own time; asking for them a few entries ahead overlaps those
    // waits for memory instead of taking them one after the other.
    constexpr std::size_t kLookAhead = 8;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kLookAhead < count) {
            if (const Component* ahead = list[i + kLookAhead].component) {
                __builtin_prefetch(ahead);                           // its vtable pointer
                __builtin_prefetch(&ahead->ownerDestroyRequested_);  // its flags, maybe a line on
            }
        }
        Component* c = list[i].component;
        // A component enabled earlier in this same pass is passed over too, until RunPendingStarts
        // has called its Start.
        if (c == nullptr || !c->started_ || !c->enabledCalled_ || c->destroyRequested_ ||
            c->ownerDestroyRequested_) {
            continue;
        }
        (c->*hook)();
    }
}

void World::ForEachSystem(void (WorldSystem::*hook)()) {
    // By index: a hook may create another system (a sound first played from a tween callback).
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        (systemOrder_[i]->*hook)();
}

// Spends the frame's game time in steps of fixedDeltaTime and carries the rest over. With steps of
// 0.02 and an empty accumulator, a frame of 0.05 runs two steps and leaves 0.01 for the next
// frame. At a time scale of 0 nothing is added.
void World::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    const float frameDelta = time_.deltaTime;
    // A fixedDeltaTime of zero or less skips the steps, as the loop would otherwise never use up
    // the accumulator. The 1e-9 lets a step run when rounding leaves the sum a hair short.
    while (time_.fixedDeltaTime > 0 && time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        // Hooks inside the step read the fixed step as their delta; the frame's own value is put
        // back after each step, so Update sees it.
        time_.deltaTime = time_.fixedDeltaTime;
        RunPendingStarts();
        CallUpdates(fixedUpdaters_, &Component::FixedUpdate);
        ForEachSystem(&WorldSystem::OnFixedStep);
        routines_->ResumeFixedWaits();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::Step(double realSeconds) {
    if (shutDown_)
        return;
    World* previous = g_current;
    g_current = this;
    stepping_ = true;
    if (realSeconds < 0)
        realSeconds = 0;

    ++time_.frameCount;
    time_.realtimeSinceStartup += realSeconds;
    // Only realtimeSinceStartup gets the full time. A 1 second stall at a time scale of 0.5 adds 1
    // to it, but about 0.333 to unscaled time and 0.167 to game time.
    time_.unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, time_.maximumDeltaTime));
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;

    RunPendingStarts();
    RunFixedSteps();
    // Run again so that components enabled during the fixed steps get Start before this frame's
    // Update. Those enabled from Update onwards wait for the next frame, and miss this frame's
    // LateUpdate.
    RunPendingStarts();
    CallUpdates(updaters_, &Component::Update);
    ForEachSystem(&WorldSystem::OnUpdate);
    routines_->ResumeFrameWaits();
    CallUpdates(lateUpdaters_, &Component::LateUpdate);
    ForEachSystem(&WorldSystem::OnLateUpdate);
    scenes_->Advance();
    ForEachSystem(&WorldSystem::OnEndOfFrame);
    // Last in the frame, so an object queued with Destroy stays valid for the hooks that run
    // before this point.
    FlushDestroyed();

    stepping_ = false;
    // Puts back the World that was current before; if there was none, this one stays current.
    g_current = previous != nullptr ? previous : this;
}

void World::FlushDestroyed() {
    // Destroying may ask for more destruction (OnDestroy of one object destroying another).
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queue is moved out first because OnDestroy hooks may add to it; what they add is
        // handled by the next round of the outer loop.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get())
                DestroyComponentNow(*c);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get())
                DestroyNow(*o);
        }
    }
    // The frame's passes are over; only a pause or quit pass that stepped the world may still walk.
    if (walkingComponents_ == 0)
        CompactComponentLists();
}

void World::DestroyComponentNow(Component& c) {
    // When the hooks have already run, only the removal from the lists and from the owner is left
    // to do.
    if (!c.destroyed_) {
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        routines_->StopAllOf(c);
        // A component that never woke, such as one on an object that was inactive all along, gets
        // no OnDestroy.
        if (c.awake_)
            c.OnDestroy();
        c.destroyed_ = true;
    }
    GameObject& o = c.gameObject();
    UnfileComponent(c);
    for (auto cit = o.components_.begin(); cit != o.components_.end(); ++cit) {
        if (cit->get() == &c) {
            std::unique_ptr<Component> doomed = std::move(*cit);
            // The entry leaves the owner's list before the component is freed, which happens when
            // doomed goes out of scope.
            o.components_.erase(cit);
            doomed->ReleaseLife();
            break;
        }
    }
}

void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Held as Refs because a hook may destroy other objects of this tree; the loops below skip
    // whatever is gone.
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // DestroyImmediate comes here with nothing flagged, and a queued tree may have gained children
    // since its request.
    for (auto& ref : refs) {
        if (GameObject* o = ref.Get())
            MarkDestroyRequested(*o);
    }
    // Hooks first, for the whole tree, so OnDestroy still sees its children.
    for (auto& ref : refs) {
        GameObject* o = ref.Get();
        if (o == nullptr)
            continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_)
                continue;
            if (c.enabledCalled_) {
                c.enabledCalled_ = false;
                c.OnDisable();
            }
            routines_->StopAllOf(c);
            if (c.awake_)
                c.OnDestroy();
            c.destroyed_ = true;
        }
    }
    GameObject* root = refs.front().Get();
    // A hook destroyed the top object through a nested call, which has already unlinked and freed
    // it.
    if (root == nullptr)
        return;
    if (root->transform_.parent_ != nullptr) {
        std::erase(root->transform_.parent_->children_, &root->transform_);
        root->transform_.parent_ = nullptr;
    } else {
        DetachRoot(*root);
    }
    // Children before parents, so no transform outlives the one it points at.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* o = it->Get();
        if (o == nullptr)
            continue;
        for (auto& c : o->components_) {
            UnfileComponent(*c);
            c->ReleaseLife();
        }
        o->ReleaseLife();
        const std::uint32_t index = o->id_.index1 - 1;
        std::unique_ptr<GameObject> doomed = std::move(slots_[index].object);
        // The slot can be reused from here on; CreateObject then raises its generation.
        freeSlots_.push_back(index);
        --liveObjects_;
        doomed->transform_.children_.clear();
        doomed.reset();
    }
    CompactComponentListsIfIdle();
}

std::vector<Transform*>& World::RootsOf(int sceneHandle) {
    return scenes_->RootsOf(sceneHandle);
}

void World::DetachRoot(GameObject& object) {
    std::erase(RootsOf(object.scene_), &object.transform_);
}

void World::AttachRoot(GameObject& object) {
    RootsOf(object.scene_).push_back(&object.transform_);
}

const std::vector<Transform*>& World::RootTransforms(const GameObject& root) const {
    return scenes_->RootsOf(root.scene_);
}

void World::SetRootSiblingIndex(GameObject& root, int index) {
    Transform::NoteReordered();
    auto& list = RootsOf(root.scene_);
    std::erase(list, &root.transform_);
    // Clamped after the removal, as in Transform::SetSiblingIndex, so any index too large means
    // last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &root.transform_);
}

void World::MoveRootToScene(GameObject& root, int sceneHandle) {
    // A child belongs to its root's scene, so only roots can be moved.
    if (root.transform_.parent_ != nullptr)
        return;
    Transform::NoteReordered();
    // Must come before scene_ changes, because DetachRoot uses the old handle to find the list to
    // remove from.
    DetachRoot(root);
    root.scene_ = sceneHandle;
    RootsOf(sceneHandle).push_back(&root.transform_);
}

// Visits an object, then its children in sibling order. The shared go flag ends the whole walk
// once a visitor returns false. Objects waiting for destruction are skipped with their subtrees,
// even when inactive ones are included.
void World::Visit(GameObject& o, bool includeInactive, const std::function<bool(GameObject&)>& visit,
                  bool& go) const {
    if (!go || o.destroyRequested_)
        return;
    if (!includeInactive && !o.activeInHierarchy_)
        return;
    if (!visit(o)) {
        go = false;
        return;
    }
    for (std::size_t i = 0; i < o.transform_.children_.size() && go; ++i) {
        Visit(o.transform_.children_[i]->gameObject(), includeInactive, visit, go);
    }
}

void World::VisitInSceneOrder(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    bool go = true;
    for (const auto& scene : scenes_->Scenes()) {
        for (std::size_t i = 0; i < scene.roots.size() && go; ++i) {
            Visit(scene.roots[i]->gameObject(), includeInactive, visit, go);
        }
    }
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    VisitInSceneOrder(false, [&](GameObject& o) {
        if (o.CompareTag(tag))
            out.push_back(&o);
        return true;
    });
    return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    // Returning false on the first match stops the walk, so the result is the first active object
    // in scene order.
    VisitInSceneOrder(false, [&](GameObject& o) {
        if (o.CompareTag(tag))
            found = &o;
        return found == nullptr;
    });
    return found;
}

GameObject* World::Find(std::string_view name) const {
    GameObject* found = nullptr;
    VisitInSceneOrder(false, [&](GameObject& o) {
        if (o.Name() == name)
            found = &o;
        return found == nullptr;
    });
    return found;
}

void World::SetApplicationPaused(bool paused) {
    paused_ = paused;
    World* previous = g_current;
    g_current = this;
    // Keeps hooks from shrinking the list under this loop. It is a counter, not a flag, because a
    // hook may start another such pass.
    ++walkingComponents_;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i].component;
        // Enabled state is not checked, so disabled components and those on inactive objects hear
        // of the pause too, provided they have woken.
        if (c != nullptr && c->awake_ && !c->destroyed_ && !c->destroyRequested_)
            c->OnApplicationPause(paused);
    }
    --walkingComponents_;
    CompactComponentListsIfIdle();
    g_current = previous != nullptr ? previous : this;
}

// Ends the World once: listeners first, then OnApplicationQuit for the woken components, then
// destruction of all roots. The objects still exist during the first two steps, so handlers can
// use them.
void World::Shutdown() {
    if (shutDown_)
        return;
    World* previous = g_current;
    g_current = this;
    beforeShutdown_.Emit();
    ++walkingComponents_;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i].component;
        if (c != nullptr && c->awake_ && !c->destroyed_)
            c->OnApplicationQuit();
    }
    --walkingComponents_;
    // Destroy scene by scene, roots in order; objects made by OnDestroy hooks go too.
    for (int guard = 0; guard < 8; ++guard) {
        std::vector<Ref<GameObject>> roots;
        for (const auto& scene : scenes_->Scenes()) {
            for (Transform* t : scene.roots)
                roots.emplace_back(&t->gameObject());
        }
        if (roots.empty())
            break;
        for (auto& r : roots) {
            if (GameObject* o = r.Get())
                DestroyNow(*o);
        }
    }
    // The roots were destroyed directly, not through the queues, so requests made meanwhile are
    // dropped.
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    CompactComponentListsIfIdle();
    shutDown_ = true;
    // Goes back to the World that was current before the call; if that was this one, to the World
    // that was current when this one was made.
    g_current = previous;
    if (g_current == this)
        g_current = previous_;
}

}  // namespace orc
