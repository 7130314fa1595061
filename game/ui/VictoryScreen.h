#pragma once

#include <map>

#include "engine/core/Object.h"
#include "engine/fx/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/core/Enums.h"
#include "game/ui/StarReveal.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// Opens from the finish button once the level is won: records the stars of the difficulty played,
// plays that difficulty's star reveal, and "next" ends the run and goes back to the stage map.
class VictoryScreen : public WindowBehaviour<VictoryScreen> {
public:
    void ShowWindow() override;
    // The next button's press.
    void OnNextLevel();

    // Authored, before the window wakes.
    void SetNextLevelButton(Button* button) { _nextLevelButton = button; }
    // Played as the screen comes up, with the star reveal.
    void SetFanfare(AudioSource* fanfare) { _fanfare = fanfare; }
    AudioSource* Fanfare() const { return _fanfare.Get(); }
    void SetStarEffect(Enums::LevelDifficulty difficulty, StarReveal* effect) {
        _starsDictionary[difficulty] = effect;
    }
    Button* NextLevelButton() const { return _nextLevelButton.Get(); }
    StarReveal* StarEffect(Enums::LevelDifficulty difficulty) const;

protected:
    void Awake() override;

private:
    Ref<Button> _nextLevelButton;
    std::map<Enums::LevelDifficulty, Ref<StarReveal>> _starsDictionary;
    Ref<AudioSource> _fanfare;
    // Set once "next" was pressed: the scene is on its way out and a second press does nothing.
    bool _leaving = false;
};

}  // namespace orc::game
