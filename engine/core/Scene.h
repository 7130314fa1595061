#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Signal.h"

namespace orc {

class World;
class GameObject;
class Transform;

// Progress of an asynchronous scene load. With activation held back the load stops at 0.9
// and only completes (progress 1, done) in the frame after activation is allowed.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(World&)>;

// Scenes by build index, each a registered builder. A Single load replaces every loaded scene
// except the objects marked to survive scene loads.
class SceneManager {
public:
    static constexpr int kPersistentScene = -1;  // handle of the objects that survive loads

    explicit SceneManager(World& world);

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool IsRegistered(int buildIndex) const;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once (tests and start-up).
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    bool IsLoaded(int buildIndex) const;
    int ActiveSceneBuildIndex() const;
    int ActiveSceneHandle() const { return activeHandle_; }
    std::string ActiveSceneName() const;
    std::vector<int> LoadedBuildIndices() const;
    int SceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }

    // Sent after a scene's objects were built and woken, with its build index.
    Signal<int>& SceneLoaded() { return sceneLoaded_; }
    Signal<int>& SceneUnloaded() { return sceneUnloaded_; }

    void DontDestroyOnLoad(GameObject& object);

    // Called once per frame by the World.
    void Advance();

    // Internal: root lists in scene order.
    struct SceneData {
        int handle = 0;
        int buildIndex = -1;
        std::string name;
        std::vector<Transform*> roots;
    };
    std::vector<Transform*>& RootsOf(int handle);
    const std::vector<SceneData>& Scenes() const { return scenes_; }
    void ForgetScenes();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
    };
    void Activate(int buildIndex, LoadSceneMode mode);
    void Unload(int handle);
    SceneData* FindByBuildIndex(int buildIndex);
    const SceneData* FindByBuildIndex(int buildIndex) const;

    World& world_;
    std::vector<std::pair<int, Entry>> builders_;
    std::vector<SceneData> scenes_;  // load order; the persistent scene is kept first
    std::vector<Pending> pending_;
    int activeHandle_ = 0;
    int nextHandle_ = 1;
    Signal<int> sceneLoaded_;
    Signal<int> sceneUnloaded_;
};

}  // namespace orc
