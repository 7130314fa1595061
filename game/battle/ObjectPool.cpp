/*
 * Hands out and takes back reusable instances of a template. PoolFor finds or makes the pool for a
 * template name in the current world, GetObject takes a waiting instance or makes a copy, and
 * AddObject puts one back. The _inPool flag on the instance changes with these last two calls and
 * keeps one instance from waiting twice.
 */
#include "game/battle/ObjectPool.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc::game {

namespace {

// Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole name is kept.
std::string ShortName(const std::string& templateName) {
    return templateName.substr(templateName.find_last_of('/') + 1);
}

}  // namespace

ObjectPool* ObjectPool::GetPool(const TemplateRef& objectTemplate, bool dontDestroyOnLoad) {
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    GameObject& object = world->CreateObject(ShortName(objectTemplate.name) + " Pool");
    if (dontDestroyOnLoad)
        world->scenes().DontDestroyOnLoad(object);
    auto* pool = object.AddComponent<ObjectPool>();
    pool->_template = objectTemplate;
    return pool;
}

ObjectPool* ObjectPool::PoolFor(const TemplateRef& objectTemplate, bool dontDestroyOnLoad) {
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    // This is a reference into the directory, so the assignment below also stores the new pool for
    // later requests.
    Ref<ObjectPool>& cached = world->System<ObjectPoolDirectory>().Entry(objectTemplate.name);
    if (!cached || cached->IsDestroyRequested())
        cached = GetPool(objectTemplate, dontDestroyOnLoad);
    return cached.Get();
}

PooledObject* ObjectPool::GetObject() {
    PooledObject* object = nullptr;
    // Instances can be destroyed while they wait; such entries are dropped until a live one turns
    // up or the list is empty.
    while (object == nullptr && !availableObjects.empty()) {
        object = availableObjects.back().Get();
        availableObjects.pop_back();
        if (object != nullptr && object->IsDestroyRequested())
            object = nullptr;
    }
    if (object == nullptr) {
        GameObject* copy = world().templates().Instantiate(_template, &transform());
        if (copy == nullptr)
            return nullptr;
        object = copy->GetComponent<PooledObject>();
        if (object == nullptr) {
            Log::Error("The template '" + _template.name +
                       "' has no pooled object on its root; it cannot be pooled");
            world().Destroy(*copy);
            return nullptr;
        }
        object->_pool = this;
    }
    // Cleared before the virtual ResetObject runs, so that overrides see the instance as in use.
    object->_inPool = false;
    object->ResetObject();
    return object;
}

void ObjectPool::AddObject(PooledObject& object) {
    if (object._inPool) {
        Log::Warning("'" + object.gameObject().Name() + "' is already in its pool and was not added again");
        return;
    }
    object.gameObject().SetActive(false);
    object._inPool = true;
    availableObjects.emplace_back(&object);
}

bool ObjectPool::Holds(const PooledObject& object) const {
    for (const auto& waiting : availableObjects) {
        if (waiting.Get() == &object)
            return true;
    }
    return false;
}

}  // namespace orc::game
