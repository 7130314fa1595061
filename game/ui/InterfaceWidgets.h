#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/fwd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonWithText.h"

namespace orc::game {

// Where an element sits in its parent: anchor and pivot at `anchor` (fractions of the parent),
// moved by `position`, `size` large. Reference-layout units.
struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

// The building blocks of the game's windows and bars. Decorations and labels let taps through to
// whatever lies below; only buttons and the area around a window catch them.
struct InterfaceWidgets {
    static Text& CreateLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                             const Placement& placement, TextAlignment alignment = TextAlignment::Center);
    static Image& CreateDecoration(GameObject& parent, std::string name, std::string sprite,
                                   const Placement& placement, Color color = Color::White());
    // A button with its caption on a child called "Label".
    static Button& CreateButton(GameObject& parent, std::string name, std::string sprite, std::string caption,
                                const Placement& placement, float fontSize = 0, Color color = Color::White());
    // A rounded button with a picture (child "Icon") above its caption.
    static Button& CreateIconButton(GameObject& parent, std::string name, std::string icon,
                                    std::string caption, const Placement& placement, float fontSize,
                                    Color color);
    // A captioned button with its own control group, for buttons that show when they are unavailable.
    static ButtonWithText& CreateButtonWithText(GameObject& parent, std::string name, std::string sprite,
                                                std::string caption, const Placement& placement,
                                                float fontSize = 0, Color color = Color::White());
    // A list that scrolls up and down inside `view`: the view masks it and takes the drags and the
    // wheel between its rows, so a drag anywhere in it scrolls. Rows go under `content`, which sits
    // at the view's top and grows with what its layout holds (the caller adds the layout).
    struct ScrollingList {
        ScrollRect* scroll;
        GameObject& content;
    };
    static ScrollingList MakeScrollingList(Image& view, std::string contentName = "Content");
    // The caption of a button made above (absent for other buttons).
    static Text* CaptionOf(const Button& button);

    static void Place(GameObject& object, const Placement& placement);
};

}  // namespace orc::game
