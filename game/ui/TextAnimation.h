#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/battle/PooledObject.h"

namespace orc::game {

// A floating label in the world (the amount of a resource drop).
class TextAnimation : public PooledObject {
public:
    void SetText(Text* label) { _text = label; }
    Text* Label() const { return _text.Get(); }

    void Show(Vec3 position, std::string text);

private:
    Ref<Text> _text;
};

}  // namespace orc::game
