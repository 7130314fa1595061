#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace orc::game {

class ObjectPool;

// Base of every object that is recycled instead of destroyed (fighters, arrows, explosions, drops,
// chests, effects, floating texts). An instance is either in use (active) or waiting in its pool
// (inactive); one placed in the scene by hand has no pool and is destroyed when given back.
class PooledObject : public Component {
public:
    // The pool that made this instance; absent for objects placed by hand (and once that pool is gone).
    ObjectPool* Pool() const { return _pool.Get(); }
    // True while the instance waits in its pool.
    bool IsInPool() const { return _inPool; }

    // Back to the pool (deactivated), or destroyed when there is no pool. Giving back an instance
    // that is already in its pool is refused with a warning: it would be handed out twice.
    void ReturnToPool();
    // Activates the object; the pool calls it before handing the instance out.
    virtual void ResetObject();

protected:
    // The creation hook: listens for scene loads. Subclasses that extend it call it first.
    void Awake() override;

private:
    friend class ObjectPool;
    void OnSceneLoaded();

    Ref<ObjectPool> _pool;
    bool _inPool = false;
    ScopedConnection _sceneLoaded;
};

}  // namespace orc::game
