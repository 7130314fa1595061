#pragma once

#include "game/core/GlobalControl.h"

namespace orc::game {

// The game scene's hub, or absent when there is none: the kingdom never brings a hub into being
// by asking for one (a building placed in a scene without a hub simply has no wallet to use).
inline GlobalControl* KingdomHub() {
    return GlobalControl::HasInstance() ? GlobalControl::Instance() : nullptr;
}

}  // namespace orc::game
