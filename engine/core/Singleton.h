#pragma once

#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc {

namespace detail {
// The unqualified class name, as players and log readers know it ("GlobalControl").
inline std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto template_start = name.find('<');
    const auto cut = name.rfind("::", template_start);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}
}  // namespace detail

// One instance per type, found in the loaded scenes or created on first use, and absent
// (with a warning) once it was destroyed at quit. Derived classes extend the creation step
// (Awake) calling the base first, and the destruction step (OnDestroy) calling it last.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() {
        World* world = World::Current();
        if (world == nullptr)
            return nullptr;
        if (quitInWorld_ == world->Serial()) {
            Log::Warning("[Singleton] Instance '" + detail::ShortTypeName(typeid(T)) +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard lock(lock_);
        if (!instance_) {
            instance_ = world->FindFirst<T>(true);
            const auto all = world->FindAll<T>(true);
            if (all.size() > 1) {
                Log::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
            } else if (!instance_) {
                GameObject& object = world->CreateObject("(singleton) " + detail::ShortTypeName(typeid(T)));
                instance_ = object.AddComponent<T>();
            }
        }
        return instance_.Get();
    }

    static bool HasInstance() { return static_cast<bool>(instance_); }

    static void Initialize() {
        quitInWorld_ = kNoWorld;
        (void)Instance();
    }

    static void ResetInstance() {
        if (T* instance = instance_.Get()) {
            instance->world().DestroyImmediate(instance->gameObject());
        }
        instance_.Reset();
        quitInWorld_ = kNoWorld;
    }

    // Only for tests that need class-wide state as a fresh run has it.
    static void ResetClassStateForTests() {
        instance_.Reset();
        quitInWorld_ = kNoWorld;
    }

protected:
    void Awake() override {
        quitInWorld_ = kNoWorld;
        if (Instance() != this) {
            world().Destroy(gameObject());
        } else if (gameObject().transform().Parent() == nullptr) {
            // Only a root object can outlive its scene; a service placed under a scene object
            // lives and dies with that scene.
            world().scenes().DontDestroyOnLoad(gameObject());
        }
    }

    void OnDestroy() override {
        if (instance_.Get() == this)
            quitInWorld_ = world().Serial();
    }

    // True when this object is the one instance (derived creation steps stop otherwise).
    bool IsTheInstance() const { return instance_.Get() == this; }

private:
    static inline Ref<T> instance_;
    static inline std::recursive_mutex lock_;  // the creation step re-enters Instance()
    // The world whose instance was destroyed at quit: that world gets no new one, but a world made
    // after it (a new session in the same process) starts afresh.
    static constexpr std::uint64_t kNoWorld = 0;
    static inline std::uint64_t quitInWorld_ = kNoWorld;
};

}  // namespace orc
