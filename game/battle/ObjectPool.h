#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "game/battle/PooledObject.h"

namespace orc::game {

// Recycles the instances of one object template: hands out the instance given back last (last in,
// first out), or a new copy, made a child of the pool's object, when none waits. Pools never shrink.
class ObjectPool : public Component {
public:
    // A new pool object named after the template ("Effects/Arrow" gives "Arrow Pool"), surviving
    // scene loads when asked.
    static ObjectPool* GetPool(const TemplateRef& objectTemplate, bool dontDestroyOnLoad);
    // The template's pool, made on first use. A pool that went with its scene counts as none, and
    // the next request makes a new one.
    static ObjectPool* PoolFor(const TemplateRef& objectTemplate, bool dontDestroyOnLoad);

    // An active instance ready to be placed and initialised; absent (logged) when the template is
    // unknown or makes no pooled object.
    PooledObject* GetObject();
    // Deactivates the instance and keeps it for reuse. An instance already waiting here is refused
    // with a warning.
    void AddObject(PooledObject& object);

    const TemplateRef& Template() const { return _template; }
    std::size_t AvailableCount() const { return availableObjects.size(); }
    bool Holds(const PooledObject& object) const;

private:
    TemplateRef _template;
    std::vector<Ref<PooledObject>> availableObjects;
};

// The template's pooled instance as the template's own component type (absent when it has none).
template <typename T>
T* GetPooledInstance(const TemplateRef& objectTemplate, bool dontDestroyOnLoad) {
    ObjectPool* pool = ObjectPool::PoolFor(objectTemplate, dontDestroyOnLoad);
    PooledObject* object = pool != nullptr ? pool->GetObject() : nullptr;
    if (object == nullptr)
        return nullptr;
    T* typed = object->gameObject().GetComponent<T>();
    if (typed == nullptr) {
        Log::Error("The template '" + objectTemplate.name + "' does not make the kind of object asked for");
        object->ReturnToPool();
    }
    return typed;
}

// Each World's pools by template name (the cache a template keeps of its pool).
class ObjectPoolDirectory : public WorldSystem {
public:
    explicit ObjectPoolDirectory(World& /*world*/) {}
    Ref<ObjectPool>& Entry(const std::string& templateName) { return _pools[templateName]; }

private:
    std::unordered_map<std::string, Ref<ObjectPool>> _pools;
};

}  // namespace orc::game
