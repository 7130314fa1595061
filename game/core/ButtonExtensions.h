#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace orc::game {

struct ButtonExtensions {
    // Leaves the button with exactly this one handler, so wiring it again (a reused row, a window
    // opened for another building) never stacks handlers.
    static void RegisterButton(Button& button, std::function<void()> action) {
        button.OnClick().RemoveAllListeners();
        // The button owns its one handler until the next wiring clears it; nothing else ends it.
        if (action)
            static_cast<void>(button.OnClick().AddListener(std::move(action)));
    }

    // Shows another picture on the button while keeping its base picture for later.
    static void OverrideSprite(Button& button, std::string sprite) {
        if (Image* image = ButtonImage(button))
            image->SetOverrideSprite(std::move(sprite));
    }

    static void SetButtonColor(Button& button, const Color& color) {
        if (Image* image = ButtonImage(button))
            image->SetColor(color);
    }

private:
    // The button's target picture, or the picture on its own object when it targets something else.
    static Image* ButtonImage(Button& button) {
        if (Image* image = button.TargetImage())
            return image;
        return button.GetComponent<Image>();
    }
};

}  // namespace orc::game
