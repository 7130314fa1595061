#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace orc {

class SceneManager;
class TemplateRegistry;

// Owns every scene object and runs the frame loop. One frame (Step):
//   1. clocks advance (game time scaled, capped at maximumDeltaTime)
//   2. pending Start calls
//   3. fixed steps while the accumulated game time allows: FixedUpdate, systems, fixed-step routines
//   4. pending Start calls (components created during fixed steps)
//   5. Update, then systems' OnUpdate
//   6. routines
//   7. LateUpdate, then systems' OnLateUpdate
//   8. scene loads advance; systems' OnEndOfFrame; destroyed objects are removed
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The most recently created live World; game code reaches the engine through it.
    static World* Current();
    // Tells the worlds of one process apart (a pointer may be reused): 1 for the first world made,
    // then counting up. What process-wide state remembers of a world, it remembers by this.
    std::uint64_t Serial() const { return serial_; }

    // Objects. A parent of nullptr makes a root in the active scene.
    GameObject& CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject* Get(ObjectId id) const;
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once (OnDisable, OnDestroy, removal). Not for use on an object whose code is running.
    void DestroyImmediate(GameObject& object);

    // Builds run a function that creates objects and only then wakes them up, so Awake sees
    // the whole tree. Used by templates and scenes; nests.
    void Build(const std::function<void()>& build);
    bool IsBuilding() const { return buildDepth_ > 0; }

    // Frame loop.
    void Step(double realSeconds);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    SceneManager& scenes() { return *scenes_; }
    TemplateRegistry& templates() { return *templates_; }

    // Queries, in scene order (scenes in load order, roots in order, depth first).
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        T* found = nullptr;
        VisitInSceneOrder(includeInactive, [&](GameObject& o) {
            if (found == nullptr)
                found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitInSceneOrder(includeInactive, [&](GameObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy())
                return true;
            for (T* t : o.GetComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;
    // Visits objects until the visitor returns false; inactive subtrees are skipped unless asked.
    void VisitInSceneOrder(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
    std::size_t ObjectCount() const { return liveObjects_; }

    // Systems.
    template <typename T>
    T& System() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it == systems_.end()) {
            auto sys = std::make_unique<T>(*this);
            T& ref = *sys;
            systemOrder_.push_back(sys.get());
            systems_.emplace(std::type_index(typeid(T)), std::move(sys));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    template <typename T>
    T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Application events.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    // Game code asks to quit; the program's loop sees QuitRequested() and calls Shutdown().
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // OnApplicationQuit to everything, then every object is destroyed. Idempotent.
    void Shutdown();
    Signal<>& OnBeforeShutdown() { return beforeShutdown_; }

    // Hierarchy bookkeeping used by Transform and SceneManager.
    void DetachRoot(GameObject& object);
    void AttachRoot(GameObject& object);
    const std::vector<Transform*>& RootTransforms(const GameObject& root) const;
    void SetRootSiblingIndex(GameObject& root, int index);
    void RefreshActivation(GameObject& object);
    void MoveRootToScene(GameObject& root, int sceneHandle);

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct Slot {
        std::unique_ptr<GameObject> object;
        std::uint32_t generation = 0;
    };

    // A component filed in one of the loop's lists. Every list keeps registration order, which is
    // the order the hooks are called in, so it is also sorted by serial: a destroyed component's
    // entry is found by binary search and cleared at once, and the list is compacted later, when no
    // pass is walking it.
    struct ComponentEntry {
        std::uint64_t serial;
        Component* component;
    };
    using ComponentList = std::vector<ComponentEntry>;

    void RegisterComponent(Component& component);
    void UnfileComponent(const Component& component);
    void CompactComponentLists();
    void CompactComponentListsIfIdle();
    static void ClearEntry(ComponentList& list, std::uint64_t serial);
    void WakeIfActive(Component& component);
    void RunPendingStarts();
    void RunFixedSteps();
    void CallUpdates(const ComponentList& list, void (Component::*hook)());
    void ForEachSystem(void (WorldSystem::*hook)());
    void FlushDestroyed();
    void MarkDestroyRequested(GameObject& object);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseHeld();
    bool IsHeld(const Transform* t) const;
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
    void Visit(GameObject& o, bool includeInactive, const std::function<bool(GameObject&)>& visit,
               bool& go) const;
    std::vector<Transform*>& RootsOf(int sceneHandle);

    TimeState time_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t liveObjects_ = 0;
    // Every component, and those whose class overrides each per-frame hook; null once destroyed.
    ComponentList components_;
    ComponentList fixedUpdaters_;
    ComponentList updaters_;
    ComponentList lateUpdaters_;
    std::uint64_t nextComponentSerial_ = 0;
    bool listsHaveHoles_ = false;  // some entry was cleared since the lists were last compacted
    int walkingComponents_ = 0;    // pause and quit passes under way, which must not see the lists shrink
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<Ref<GameObject>> held_;
    int buildDepth_ = 0;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<TemplateRegistry> templates_;
    std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
    std::vector<WorldSystem*> systemOrder_;
    Signal<> beforeShutdown_;
    World* previous_ = nullptr;
    std::uint64_t serial_;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool stepping_ = false;
};

}  // namespace orc
