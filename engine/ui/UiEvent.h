#pragma once

#include <functional>

#include "engine/base/Signal.h"

namespace orc {

// The listeners of a control's event (a button's press, a slider's change), called in the
// order they were added. A listener may add or remove listeners while being called.
template <typename... Args>
class UiEvent {
public:
    Connection AddListener(std::function<void(Args...)> listener) {
        return signal_.Connect(std::move(listener));
    }
    void RemoveListener(Connection& connection) { connection.Disconnect(); }
    void RemoveAllListeners() { signal_.DisconnectAll(); }
    std::size_t ListenerCount() const { return signal_.HandlerCount(); }
    // Calls every listener, whatever the state of the control.
    void Invoke(Args... args) { signal_.Emit(args...); }

private:
    Signal<Args...> signal_;
};

}  // namespace orc
