#pragma once

#include "engine/core/World.h"

namespace orc::game {

// The scene's own window of type T, or absent when the scene has none. Unlike T::Instance() it
// never makes a bare window on the spot: a tap in a scene built without its interface (a test
// kingdom, a headless check) opens nothing instead of an empty, invisible window.
template <typename T>
T* FindSceneWindow(const World& world) {
    if (T::HasInstance())
        return T::Instance();
    return world.FindFirst<T>(true) != nullptr ? T::Instance() : nullptr;
}

}  // namespace orc::game
