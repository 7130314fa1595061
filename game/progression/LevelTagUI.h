#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace orc::game {

// The "Level N" sign over the next stage to beat.
class LevelTagUI : public Component {
public:
    // Shows the tag with "Level {level}".
    void ShowLevelText(int level);

    // Authored.
    void SetLevelText(Text* text) { _levelText = text; }
    Text* LevelText() const { return _levelText.Get(); }

private:
    Ref<Text> _levelText;
};

}  // namespace orc::game
