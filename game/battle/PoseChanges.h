#pragma once

#include <cstdint>

#include "engine/core/Transform.h"

namespace orc::game {

// True when neither the transform nor any of its parents has moved, turned or been rescaled since
// Transform::PoseClock() read `clock`.
inline bool UnmovedSince(const Transform& transform, std::uint64_t clock) {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        if (t->PoseStamp() > clock)
            return false;
    }
    return true;
}

}  // namespace orc::game
