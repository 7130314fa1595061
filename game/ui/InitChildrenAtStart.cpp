/*
 * Activates the direct children on Start, then deactivates them from a coroutine one frame later,
 * except those whose WindowState reports an open window.
 */
#include "game/ui/InitChildrenAtStart.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/ui/WindowState.h"

namespace orc::game {

namespace {

// Holds Refs rather than pointers, so a child destroyed while the list is walked reads as null and
// is skipped.
std::vector<Ref<GameObject>> DirectChildren(Transform& parent) {
    std::vector<Ref<GameObject>> children;
    for (Transform* child : parent.Children())
        children.emplace_back(&child->gameObject());
    return children;
}

}  // namespace

void InitChildrenAtStart::Start() {
    // Waking a child may add or move children; walk the list as it was.
    for (const auto& child : DirectChildren(transform())) {
        if (GameObject* object = child.Get())
            object->SetActive(true);
    }
    StartCoroutine(HideChildrenNextFrame());
}

Routine InitChildrenAtStart::HideChildrenNextFrame() {
    co_await WaitForNextFrame{};
    // The list is taken afresh, so children added during the frame are hidden too.
    for (const auto& child : DirectChildren(transform())) {
        GameObject* object = child.Get();
        if (object == nullptr)
            continue;
        const WindowState* window = object->GetComponent<WindowState>();
        if (window != nullptr && window->IsWindowOpen())
            continue;
        object->SetActive(false);
    }
}

}  // namespace orc::game
