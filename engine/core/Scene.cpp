/*
 * Keeps the list of loaded scenes with their root transforms and fills new ones from registered
 * builders. LoadScene goes straight to Activate, while asynchronous loads and unloads queue in
 * pending_ and move on with each Advance. Activate unloads what a Single load replaces, adds the
 * new scene and runs its builder through the World. A build index names a builder and a handle
 * names one loading of it, so the same index can be loaded additively more than once.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace orc {

namespace {
// How far an asynchronous load gets each frame before it waits for activation at 0.9.
constexpr float kLoadStep = 0.45f;
constexpr float kHeldProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {
    scenes_.push_back({kPersistentScene, -1, "DontDestroyOnLoad", {}});
    // A placeholder that gives objects a scene before the first load. Its build index of -1 keeps
    // it out of LoadedBuildIndices, and nextHandle_ starts at 1, so handle 0 stays its own.
    scenes_.push_back({0, -1, "Untitled", {}});
    activeHandle_ = 0;
}

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder) {
    for (auto& [index, entry] : builders_) {
        if (index == buildIndex) {
            entry = {std::move(name), std::move(builder)};
            return;
        }
    }
    builders_.push_back({buildIndex, {std::move(name), std::move(builder)}});
}

bool SceneManager::IsRegistered(int buildIndex) const {
    return std::any_of(builders_.begin(), builders_.end(),
                       [&](const auto& b) { return b.first == buildIndex; });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        // Marked done with progress still 0, so a caller waiting on isDone is not left hanging.
        op->isDone = true;
        return op;
    }
    pending_.push_back({buildIndex, mode, op, false});
    return op;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!IsRegistered(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it has not been added to the build settings");
        return;
    }
    Activate(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    if (FindByBuildIndex(buildIndex) == nullptr) {
        op->isDone = true;
        return op;
    }
    // The mode is only filler here; Advance does not read it for an unload.
    pending_.push_back({buildIndex, LoadSceneMode::Additive, op, true});
    return op;
}

void SceneManager::Advance() {
    // Each pending operation is advanced once per frame, in the order asked for.
    std::vector<Pending> work = std::move(pending_);
    // A moved-from vector has no guaranteed content, and builders or signal receivers may queue
    // new operations during the loop, so it must start empty.
    pending_.clear();
    std::vector<Pending> keep;
    for (auto& p : work) {
        if (p.unload) {
            // Looked up now, not when queued, since an earlier operation may have unloaded the
            // scene; the operation completes either way.
            if (SceneData* s = FindByBuildIndex(p.buildIndex))
                Unload(s->handle);
            p.op->progress = 1;
            p.op->isDone = true;
            continue;
        }
        // Progress reads 0.45 after the first call and 0.9 after the second, so activation comes
        // in the third at the earliest.
        if (p.op->progress < kHeldProgress) {
            p.op->progress = std::min(kHeldProgress, p.op->progress + kLoadStep);
            keep.push_back(p);
            continue;
        }
        // A held load goes back in the queue without blocking the operations behind it.
        if (!p.op->allowSceneActivation) {
            keep.push_back(p);
            continue;
        }
        Activate(p.buildIndex, p.mode);
        p.op->progress = 1;
        p.op->isDone = true;
    }
    // Operations asked for while activating come after those still waiting.
    keep.insert(keep.end(), pending_.begin(), pending_.end());
    pending_ = std::move(keep);
}

void SceneManager::Activate(int buildIndex, LoadSceneMode mode) {
    SceneBuilder builder;
    std::string name;
    for (auto& [index, entry] : builders_) {
        if (index == buildIndex) {
            // Copied, because the builder may call Register while it runs, which can replace the
            // entry or reallocate the list.
            builder = entry.builder;
            name = entry.name;
        }
    }
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first because Unload erases from scenes_ and may append the
        // placeholder.
        std::vector<int> handles;
        for (const auto& s : scenes_) {
            if (s.handle != kPersistentScene)
                handles.push_back(s.handle);
        }
        for (int h : handles)
            Unload(h);
    }
    const int handle = nextHandle_++;
    scenes_.push_back({handle, buildIndex, name, {}});
    const int previousActive = activeHandle_;
    // Set before the build, so a builder that asks for the active scene gets the one being filled.
    activeHandle_ = handle;
    world_.Build([&] { builder(world_); });
    if (mode == LoadSceneMode::Additive) {
        // An additive load does not take over the active scene unless the old one is gone.
        const bool previousLoaded = std::any_of(
            scenes_.begin(), scenes_.end(), [&](const SceneData& s) { return s.handle == previousActive; });
        if (previousLoaded)
            activeHandle_ = previousActive;
    }
    sceneLoaded_.Emit(buildIndex);
}

void SceneManager::Unload(int handle) {
    auto it =
        std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneData& s) { return s.handle == handle; });
    if (it == scenes_.end() || handle == kPersistentScene)
        return;
    const int buildIndex = it->buildIndex;
    // Destroying one root may destroy others or change the root list, so this works from
    // references taken beforehand; a root already gone reads as null.
    std::vector<Ref<GameObject>> roots;
    for (Transform* t : it->roots)
        roots.emplace_back(&t->gameObject());
    for (auto& r : roots) {
        if (GameObject* o = r.Get())
            world_.DestroyNow(*o);
    }
    // Found again because the scene list may have changed during the destruction, which would
    // leave the old iterator invalid.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneData& s) { return s.handle == handle; });
    if (it != scenes_.end())
        scenes_.erase(it);
    // With handles -1, 0, 3 and 5 loaded and 5 active, unloading 5 makes 3 active. If only the
    // persistent scene remains, a new placeholder with handle 0 becomes active.
    if (activeHandle_ == handle) {
        // Objects created after their scene went away land in the newest loaded scene.
        activeHandle_ = scenes_.size() > 1 ? scenes_.back().handle : 0;
        if (scenes_.size() == 1)
            scenes_.push_back({0, -1, "Untitled", {}});
    }
    // The placeholder has no build index, so its removal is not announced.
    if (buildIndex >= 0)
        sceneUnloaded_.Emit(buildIndex);
}

bool SceneManager::IsLoaded(int buildIndex) const {
    return FindByBuildIndex(buildIndex) != nullptr;
}

int SceneManager::ActiveSceneBuildIndex() const {
    for (const auto& s : scenes_) {
        if (s.handle == activeHandle_)
            return s.buildIndex;
    }
    return -1;
}

std::string SceneManager::ActiveSceneName() const {
    for (const auto& s : scenes_) {
        if (s.handle == activeHandle_)
            return s.name;
    }
    return {};
}

std::vector<int> SceneManager::LoadedBuildIndices() const {
    std::vector<int> out;
    for (const auto& s : scenes_) {
        if (s.buildIndex >= 0)
            out.push_back(s.buildIndex);
    }
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    // Scenes list only roots, so marking a child keeps its whole hierarchy.
    while (root->transform().Parent() != nullptr)
        root = &root->transform().Parent()->gameObject();
    world_.MoveRootToScene(*root, kPersistentScene);
}

// The reference points into scenes_ and holds only until a scene is added or removed.
std::vector<Transform*>& SceneManager::RootsOf(int handle) {
    for (auto& s : scenes_) {
        if (s.handle == handle)
            return s.roots;
    }
    // An object of a scene that is gone becomes part of the active one.
    for (auto& s : scenes_) {
        if (s.handle == activeHandle_)
            return s.roots;
    }
    return scenes_.back().roots;
}

// Returns the earliest loaded match when an index is loaded twice. The persistent scene is ruled
// out by its handle.
SceneManager::SceneData* SceneManager::FindByBuildIndex(int buildIndex) {
    for (auto& s : scenes_) {
        if (s.buildIndex == buildIndex && s.handle != kPersistentScene)
            return &s;
    }
    return nullptr;
}

const SceneManager::SceneData* SceneManager::FindByBuildIndex(int buildIndex) const {
    for (const auto& s : scenes_) {
        if (s.buildIndex == buildIndex && s.handle != kPersistentScene)
            return &s;
    }
    return nullptr;
}

// Drops only the queued operations, without marking them done; loaded scenes stay.
void SceneManager::ForgetScenes() {
    pending_.clear();
}

}  // namespace orc
