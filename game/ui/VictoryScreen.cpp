/*
 * Runs the end of a won level: ShowWindow plays the fanfare, records the result and reveals the
 * stars, and the next button then advances the level and closes the window.
 */
#include "game/ui/VictoryScreen.h"

#include "engine/fx/AudioSource.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/Constants.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

void VictoryScreen::Awake() {
    WindowBehaviour<VictoryScreen>::Awake();
    // Only the accepted instance connects the button; a duplicate stops here.
    if (!IsTheInstance())
        return;
    if (Button* next = _nextLevelButton.Get())
        ButtonExtensions::RegisterButton(*next, [this] { OnNextLevel(); });
}

StarReveal* VictoryScreen::StarEffect(Enums::LevelDifficulty difficulty) const {
    const auto found = _starsDictionary.find(difficulty);
    return found == _starsDictionary.end() ? nullptr : found->second.Get();
}

void VictoryScreen::ShowWindow() {
    WindowBehaviour<VictoryScreen>::ShowWindow();
    if (AudioSource* fanfare = _fanfare.Get())
        fanfare->Play();
    if (!GlobalControl::HasInstance())
        return;
    GlobalControl* hub = GlobalControl::Instance();
    if (hub == nullptr)
        return;
    const Enums::LevelDifficulty played = hub->CurrentDifficulty();
    // A win earns the full star count of the difficulty played.
    hub->UpdateCurrentLevelResult(Constants::MAX_STARS_COUNT_PER_DIFFICULTY[played]);
    for (const auto& [difficulty, effect] : _starsDictionary) {
        StarReveal* shown = effect.Get();
        if (shown == nullptr)
            continue;
        if (difficulty == played)
            shown->Restart();
        else
            shown->gameObject().SetActive(false);
    }
}

void VictoryScreen::OnNextLevel() {
    // Guards against a second press, which would otherwise advance two levels.
    if (_leaving)
        return;
    _leaving = true;
    // Without a GlobalControl the level does not advance, but the window still closes.
    if (GlobalControl::HasInstance()) {
        if (GlobalControl* hub = GlobalControl::Instance())
            hub->AdvanceLevel();
    }
    CloseWindow();
}

}  // namespace orc::game
