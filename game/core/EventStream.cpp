/*
 * Keeps one table of subscriptions per event type for the whole program and calls them in the
 * order they were added. Each AddListener form ends in Subscribe, which stores the wrapped call
 * under a fresh id and returns a Connection made of the registry and that id. Disconnect finds the
 * entry by its id and removes it, while FireEvent runs over a copy of the list. Nothing here takes
 * a lock, so subscribing, firing and disconnecting must not overlap across threads.
 */
#include "game/core/EventStream.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/base/Log.h"

namespace orc::game {

namespace {

// Held by shared pointer so that a firing's copy of the list keeps the entry alive after
// Disconnect has erased it from the registry.
struct Subscription {
    std::uint64_t id;
    std::function<bool()> invoke;
    std::string description;
    // Cleared by Disconnect; this is how a firing already under way learns that an entry in its
    // copy has ended.
    bool active = true;
};

using SubscriptionList = std::vector<std::shared_ptr<Subscription>>;

void LogFakeEventListeners(const SubscriptionList& list) {
    std::string text = "FakeEvent listeners (" + std::to_string(list.size()) + "):";
    for (const auto& subscription : list)
        text += " " + subscription->description;
    Log::Info(text);
}

// Lives for the whole run; connections hold it weakly so ending one after shutdown is harmless.
struct Registry : orc::detail::SignalCore {
    std::map<Enums::EventTypes, SubscriptionList> callbacks;
    // Incremented before use, so the first id is 1. One counter serves all event types, which lets
    // Disconnect search by id alone.
    std::uint64_t nextId = 0;

    // An id that is not found changes nothing, so ending a subscription twice does no harm.
    void Disconnect(std::uint64_t id) override {
        for (auto& [type, list] : callbacks) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->active = false;
                    list.erase(it);
                    if (type == Enums::EventTypes::FakeEvent)
                        LogFakeEventListeners(list);
                    // Ids are unique, so the search can stop here; it also must, because the erase
                    // has invalidated the iterator.
                    return;
                }
            }
        }
    }
};

const std::shared_ptr<Registry>& TheRegistry() {
    static const auto registry = std::make_shared<Registry>();
    return registry;
}

}  // namespace

std::string EventStream::DescribeTarget(const void* target, const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free once the text is
    // copied into the string. After a failure the pointer is null, which free accepts.
    std::free(demangled);
    char address[32];
    std::snprintf(address, sizeof(address), "%p", target);
    return name + "@" + address;
}

Connection EventStream::AddListener(Enums::EventTypes eventType, std::function<void()> action) {
    return Subscribe(
        eventType,
        [action = std::move(action)] {
            if (action)
                action();
            // An empty action also counts as delivered; false would make FireEvent log the
            // listener as destroyed.
            return true;
        },
        "action");
}

Connection EventStream::Subscribe(Enums::EventTypes eventType, Invoker invoke, std::string description) {
    const auto& registry = TheRegistry();
    auto& list = registry->callbacks[eventType];
    const std::uint64_t id = ++registry->nextId;
    list.push_back(
        std::make_shared<Subscription>(Subscription{id, std::move(invoke), std::move(description)}));
    if (eventType == Enums::EventTypes::FakeEvent)
        LogFakeEventListeners(list);
    return Connection(registry, id);
}

void EventStream::FireEvent(Enums::EventTypes eventType) {
    const auto& registry = TheRegistry();
    const auto found = registry->callbacks.find(eventType);
    if (found == registry->callbacks.end())
        return;
    // A copy, so listeners may subscribe or unsubscribe while it runs: one removed meanwhile is not
    // called any more, one added meanwhile waits for the next firing. A listener's own failure
    // propagates to the caller and stops the firing.
    const SubscriptionList snapshot = found->second;
    for (const auto& subscription : snapshot) {
        // Checked just before each call, since an earlier listener in this same firing may have
        // ended this one.
        if (!subscription->active)
            continue;
        if (!subscription->invoke())
            Log::Info("Failed to invoke callback for " + Enums::GetEnumName(eventType) +
                      " tb: " + subscription->description + " was destroyed without unsubscribing");
    }
}

std::size_t EventStream::ListenerCount(Enums::EventTypes eventType) {
    const auto& registry = TheRegistry();
    const auto found = registry->callbacks.find(eventType);
    return found == registry->callbacks.end() ? 0 : found->second.size();
}

}  // namespace orc::game
