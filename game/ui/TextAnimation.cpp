/*
 * Places a pooled label in the world and sets its text, if it has one.
 */
#include "game/ui/TextAnimation.h"

#include <utility>

#include "engine/core/Transform.h"

namespace orc::game {

void TextAnimation::Show(Vec3 position, std::string text) {
    transform().SetPosition(position);
    if (Text* label = _text.Get())
        label->SetText(std::move(text));
}

}  // namespace orc::game
