/*
 * Polls the keys on each Update and acts when one goes down. For Escape, Back asks
 * TopmostOpenWindow for a window to close and otherwise looks for the settings window. The search
 * visits root canvases from the highest sort order down and walks each one's children from last to
 * first.
 */
#include "game/ui/KeyboardShortcuts.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/PlayerSettings.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/WindowState.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

namespace {

// The last open window among `parent`'s children, looking into nested groups too.
WindowState* LastOpenWindowUnder(const Transform& parent) {
    const auto& children = parent.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = (*it)->gameObject();
        // Testing ActiveSelf is enough, because the root canvas is active in the hierarchy and
        // inactive groups are never entered.
        if (!child.ActiveSelf() || child.IsDestroyRequested())
            continue;
        // A window is tested before its children, so an open window wins over one nested in it.
        if (auto* window = child.GetComponent<WindowState>(); window != nullptr && window->IsWindowOpen())
            return window;
        if (WindowState* nested = LastOpenWindowUnder(child.transform()))
            return nested;
    }
    return nullptr;
}

}  // namespace

void KeyboardShortcuts::Update() {
    if (Input::GetKeyDown(KeyCode::Escape))
        Back();
    if (Input::GetKeyDown(KeyCode::M))
        PlayerSettings::SetMuted(!PlayerSettings::Muted());
}

void KeyboardShortcuts::Back() {
    if (WindowState* window = TopmostOpenWindow()) {
        window->ForceCloseWindow();
        return;
    }
    if (SettingsWindow* settings = FindSceneWindow<SettingsWindow>(world()))
        settings->ShowWindow();
}

WindowState* KeyboardShortcuts::TopmostOpenWindow() const {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : world().FindAll<Canvas>()) {
        // Nested canvases are left out, as the walk from their root reaches them.
        if (canvas->IsRootCanvas() && canvas->gameObject().ActiveInHierarchy())
            canvases.push_back(canvas);
    }
    // Descending, so a canvas at 100 comes before one at 0; the stable sort leaves equal ones in
    // FindAll's order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() > b->SortOrder(); });
    for (const Canvas* canvas : canvases) {
        if (WindowState* window = LastOpenWindowUnder(canvas->transform()))
            return window;
    }
    return nullptr;
}

}  // namespace orc::game
