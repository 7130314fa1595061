#pragma once

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/InterfaceWidgets.h"

namespace orc::game {

// The parts every window and popup has: the dimmed area around it (a tap there closes it), the
// panel in the middle, its title, its close button and, for popups, the body text.
struct WindowFrame {
    GameObject* window = nullptr;
    GameObject* panel = nullptr;
    Button* closeArea = nullptr;
    Button* closeButton = nullptr;
    Text* title = nullptr;
    Text* body = nullptr;  // absent unless asked for

    // Builds the frame on `canvas`, hidden until the canvas wakes it: the panel `panelSize` large,
    // the title `titleSize` large along its top, and a body label placed in the panel when `body`
    // is given.
    static WindowFrame Create(GameObject& canvas, std::string name, Vec2 panelSize, std::string title,
                              Vec2 titleSize, std::optional<Placement> body = std::nullopt);

    // Adds the window component to the frame and hands it the controls that close it.
    template <typename Window>
    Window& Attach() const {
        auto* attached = window->AddComponent<Window>();
        attached->SetCloseWindowClickableArea(closeArea);
        attached->SetCloseButton(closeButton);
        return *attached;
    }
};

}  // namespace orc::game
