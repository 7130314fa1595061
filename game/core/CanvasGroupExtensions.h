#pragma once

#include "engine/ui/CanvasGroup.h"

namespace orc::game {

struct CanvasGroupExtensions {
    // A locked group neither reacts nor catches touches: what lies below it gets them.
    static void LockGroup(CanvasGroup& group) {
        group.SetInteractable(false);
        group.SetBlocksRaycasts(false);
    }
    static void UnlockGroup(CanvasGroup& group) {
        group.SetInteractable(true);
        group.SetBlocksRaycasts(true);
    }
};

}  // namespace orc::game
