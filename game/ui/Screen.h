#pragma once

#include "engine/base/Signal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

namespace orc::game {

// The root of every window: one instance per window type, shown or hidden. Opening and closing
// are only announced when they change something.
//
// Note for code inside orc::game that also wants the engine's screen size: this template hides
// orc::Screen there, so write orc::Screen::Width().
template <typename T>
class Screen : public Singleton<T> {
public:
    Signal<> OnScreenOpened;
    Signal<> OnScreenClosed;

    virtual void TurnOnScreen() {
        if (IsScreenActive())
            return;
        this->gameObject().SetActive(true);
        OnScreenOpened.Emit();
    }
    virtual void TurnOffScreen() {
        if (!IsScreenActive())
            return;
        this->gameObject().SetActive(false);
        OnScreenClosed.Emit();
    }
    // The device's back action; windows that react to it override this.
    virtual void OnBack() {}

    // Whether the window's own object is shown (a hidden parent does not count).
    bool IsScreenActive() const { return this->gameObject().ActiveSelf(); }
    bool IsActive() const { return IsScreenActive(); }
};

}  // namespace orc::game
