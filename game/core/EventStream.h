#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Signal.h"
#include "game/core/Enums.h"

namespace orc::game {

// The game's global event bus: parameterless events keyed by Enums::EventTypes, alive for the whole
// run. Every subscription is ended through the Connection AddListener returns: a listener holds it
// in a ScopedConnection member, so the subscription ends when the listener goes and a destroyed
// listener is never called. The same listener may subscribe several times; each connection ends
// its own subscription.
class EventStream {
public:
    static Connection AddListener(Enums::EventTypes eventType, std::function<void()> action);

    // Short form for a member function of the listener.
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static Connection AddListener(Enums::EventTypes eventType, T* target, void (Base::*handler)()) {
        return Subscribe(
            eventType,
            [target, handler] {
                (target->*handler)();
                return true;
            },
            DescribeTarget(target, typeid(T)));
    }
    // Stale-safe subscription of a share-owned listener: once it is gone, a firing logs and skips it.
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static Connection AddListener(Enums::EventTypes eventType, std::weak_ptr<T> target,
                                  void (Base::*handler)()) {
        std::string description = DescribeTarget(target.lock().get(), typeid(T));
        return Subscribe(
            eventType,
            [target = std::move(target), handler] {
                const auto alive = target.lock();
                if (!alive)
                    return false;
                (alive.get()->*handler)();
                return true;
            },
            std::move(description));
    }
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static Connection AddListener(Enums::EventTypes eventType, const std::shared_ptr<T>& target,
                                  void (Base::*handler)()) {
        return AddListener(eventType, std::weak_ptr<T>(target), handler);
    }

    static void FireEvent(Enums::EventTypes eventType);

    // Active subscriptions of one event type.
    static std::size_t ListenerCount(Enums::EventTypes eventType);

private:
    // Calls the listener; false when its object no longer exists.
    using Invoker = std::function<bool()>;
    static Connection Subscribe(Enums::EventTypes eventType, Invoker invoke, std::string description);
    // The listener's type and address, for diagnostics.
    static std::string DescribeTarget(const void* target, const std::type_info& type);
};

}  // namespace orc::game
