#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace orc::game {

struct ComponentExtensions {
    // Shows or hides the whole object the component sits on, not just the component.
    static void SetActive(Component& component, bool state) { component.gameObject().SetActive(state); }
    // Optional parts of a window may be missing; those are skipped.
    static void SetActive(Component* component, bool state) {
        if (component != nullptr)
            SetActive(*component, state);
    }
};

}  // namespace orc::game
