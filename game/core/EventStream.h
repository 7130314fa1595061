#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/base/Signal.h"
#include "game/core/Enums.h"

namespace orc::game {

// The game's global event bus: parameterless events keyed by Enums::EventTypes, alive for the whole
// run. A listener is identified by its object and handler, as in AddListener(type, this, &X::Refresh);
// the same pair may be added several times and each RemoveListener takes away the first copy.
// Every AddListener also returns a Connection: holding it in a ScopedConnection ends the subscription
// when the listener goes, so a destroyed listener is never called.
class EventStream {
public:
    // An object and one of its parameterless member functions; equal when both are the same.
    class Callback {
    public:
        template <typename T, typename Base>
        requires std::is_base_of_v<Base, T> Callback(T* target, void (Base::*handler)());
        // Stale-safe form: once the object is gone, firing logs and skips it. It equals the raw form
        // for the same object, so a destructor can remove it with `this`.
        template <typename T, typename Base>
        requires std::is_base_of_v<Base, T> Callback(std::weak_ptr<T> target, void (Base::*handler)());
        template <typename T, typename Base>
        requires std::is_base_of_v<Base, T> Callback(const std::shared_ptr<T>& target,
                                                     void (Base::*handler)())
            : Callback(std::weak_ptr<T>(target), handler) {}
        // A free-standing action; it equals no other callback, so only its Connection ends it.
        explicit Callback(std::function<void()> action);

        bool operator==(const Callback& other) const;
        // The listener's type and address, for diagnostics.
        const std::string& Description() const { return description_; }

    private:
        friend class EventStream;
        struct Identity {
            const void* target = nullptr;
            const std::type_info* handlerType = nullptr;
            std::array<unsigned char, 2 * sizeof(void*)> handlerBytes{};
            bool operator==(const Identity&) const = default;
        };
        template <typename Handler>
        static Identity MakeIdentity(const void* target, Handler handler);

        Identity identity_;
        // False when the listener's object no longer exists.
        std::function<bool()> invoke_;
        std::string description_;
    };

    static Connection AddListener(Enums::EventTypes eventType, Callback callback);
    // A free-standing action, ended only through the returned Connection.
    static Connection AddListener(Enums::EventTypes eventType, std::function<void()> action);
    static void RemoveListener(Enums::EventTypes eventType, const Callback& callback);
    static void FireEvent(Enums::EventTypes eventType);

    // Short forms of the two calls above for member-function listeners.
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static Connection AddListener(Enums::EventTypes eventType, T* target, void (Base::*handler)()) {
        return AddListener(eventType, Callback(target, handler));
    }
    // Stale-safe subscription of a share-owned listener.
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static Connection AddListener(Enums::EventTypes eventType, const std::shared_ptr<T>& target,
                                  void (Base::*handler)()) {
        return AddListener(eventType, Callback(target, handler));
    }
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static Connection AddListener(Enums::EventTypes eventType, std::weak_ptr<T> target,
                                  void (Base::*handler)()) {
        return AddListener(eventType, Callback(std::move(target), handler));
    }
    template <typename T, typename Base>
    requires std::is_base_of_v<Base, T>
    static void RemoveListener(Enums::EventTypes eventType, T* target, void (Base::*handler)()) {
        RemoveListener(eventType, Callback(target, handler));
    }

    // Active subscriptions of one event type.
    static std::size_t ListenerCount(Enums::EventTypes eventType);

private:
    static std::string DescribeTarget(const void* target, const std::type_info& type);
};

template <typename Handler>
EventStream::Callback::Identity EventStream::Callback::MakeIdentity(const void* target, Handler handler) {
    static_assert(sizeof(Handler) <= sizeof(Identity::handlerBytes), "member pointer too large");
    Identity identity;
    identity.target = target;
    identity.handlerType = &typeid(Handler);
    std::memcpy(identity.handlerBytes.data(), &handler, sizeof(Handler));
    return identity;
}

template <typename T, typename Base>
requires std::is_base_of_v<Base, T> EventStream::Callback::Callback(T* target, void (Base::*handler)())
    : identity_(MakeIdentity(target, handler)),
      invoke_([target, handler] {
          (target->*handler)();
          return true;
      }),
      description_(DescribeTarget(target, typeid(T))) {}

template <typename T, typename Base>
requires std::is_base_of_v<Base, T> EventStream::Callback::Callback(std::weak_ptr<T> target,
                                                                    void (Base::*handler)())
    : identity_(MakeIdentity(target.lock().get(), handler)),
      invoke_([target, handler] {
          const auto alive = target.lock();
          if (!alive)
              return false;
          (alive.get()->*handler)();
          return true;
      }),
      description_(DescribeTarget(identity_.target, typeid(T))) {}

}  // namespace orc::game
