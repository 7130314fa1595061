/*
 * Switches a level sign on and fills in its text; without a label the object is still shown.
 */
#include "game/progression/LevelTagUI.h"

#include "engine/core/GameObject.h"
#include "game/core/GameTexts.h"

namespace orc::game {

void LevelTagUI::ShowLevelText(int level) {
    gameObject().SetActive(true);
    if (Text* text = _levelText.Get())
        text->SetText(GameTexts::GetLevelText(level));
}

}  // namespace orc::game
