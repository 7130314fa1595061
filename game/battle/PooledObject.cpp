#include "game/battle/PooledObject.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/battle/ObjectPool.h"

namespace orc::game {

void PooledObject::Awake() {
    _sceneLoaded = world().scenes().SceneLoaded().Connect([this](int) { OnSceneLoaded(); });
}

void PooledObject::OnSceneLoaded() {
    if (IsDestroyRequested() || gameObject().IsDestroyRequested() || _inPool)
        return;
    // Objects of the scene that has just been built are not leftovers of the old one.
    const auto& scenes = world().scenes().Scenes();
    if (!scenes.empty() && gameObject().SceneHandle() == scenes.back().handle)
        return;
    ReturnToPool();
}

void PooledObject::ReturnToPool() {
    if (ObjectPool* pool = Pool()) {
        pool->AddObject(*this);
        return;
    }
    world().Destroy(gameObject());
}

void PooledObject::ResetObject() {
    gameObject().SetActive(true);
}

}  // namespace orc::game
