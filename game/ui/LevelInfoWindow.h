#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/persistence/LevelsResultsData.h"
#include "game/progression/StarTagController.h"
#include "game/ui/InfoTile.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// The window a tap on a stage opens: the level's boss, the better items and the unit cards that
// drop there at the chosen difficulty, the stars already won, and the start of a run. A difficulty
// above Normal opens once the one below it has been won on this level.
class LevelInfoWindow : public WindowBehaviour<LevelInfoWindow> {
public:
    void ShowLevelInfo(int levelIndex);
    // Normal always; a harder difficulty once the one just below has a result on this level.
    bool CanStartLevelWithDifficulty(int difficultyIndex) const;
    // The difficulty button's press.
    void SelectDifficulty(Enums::LevelDifficulty difficulty);
    // The start button's press: resets the level's saved kingdom, writes the run's keys and goes
    // through the loading scene into the level.
    void StartLevel();

    int CurrentLevelIndex() const { return _currentLevelIndex; }
    Enums::LevelDifficulty CurrentDifficultySelected() const { return _currentDifficultySelected; }
    // The tiles made so far; the shown ones are the level's.
    const std::vector<Ref<InfoTile>>& GearsTiles() const { return _gearsTiles; }
    const std::vector<Ref<InfoTile>>& CardsTiles() const { return _cardsTiles; }

    // --- Authored parts, set before the window wakes -------------------------------------------
    void SetStartButton(Button* button) { _startButton = button; }
    void SetDifficultyButtons(std::vector<Button*> buttons);
    void SetTitleText(Text* text) { _titleText = text; }
    void SetDifficultySelectedButtonSprite(std::string sprite) {
        _difficultySelectedButtonSprite = std::move(sprite);
    }
    // The difficulty buttons' colours, so that the selected one stands out.
    void SetDifficultyButtonColors(Color normal, Color selected) {
        _difficultyButtonColor = normal;
        _difficultySelectedButtonColor = selected;
    }
    void SetStarTag(StarTagController* tag) { _starTag = tag; }
    void SetBossNameText(Text* text) { _bossNameText = text; }
    void SetBossIcon(Image* icon) { _boosIcon = icon; }
    void SetBeatPreviousDifficultyText(GameObject* text) { _beatPreviousdifficultyText = text; }
    void SetGearInfoTileTemplate(TemplateRef tile) { _gearInfoTileTemplate = std::move(tile); }
    void SetCardInfoTileTemplate(TemplateRef tile) { _cardInfoTileTemplate = std::move(tile); }
    // Where the tiles go, and the header over them (hidden while there is no tile).
    void SetGearsParent(GameObject* parent, GameObject* header = nullptr) {
        _gearsParent = parent;
        _gearsHeader = header;
    }
    void SetCardsParent(GameObject* parent, GameObject* header = nullptr) {
        _cardsParent = parent;
        _cardsHeader = header;
    }
    void SetScrollbar(ScrollRect* scroll) { _scrollbar = scroll; }
    void SetContentGroup(GameObject* content) { _contentGroup = content; }

    Button* StartButton() const { return _startButton.Get(); }
    Button* DifficultyButton(Enums::LevelDifficulty difficulty) const;
    Text* TitleText() const { return _titleText.Get(); }
    StarTagController* StarTag() const { return _starTag.Get(); }
    Text* BossNameText() const { return _bossNameText.Get(); }
    Image* BossIcon() const { return _boosIcon.Get(); }
    GameObject* BeatPreviousDifficultyText() const { return _beatPreviousdifficultyText.Get(); }

protected:
    void Awake() override;

private:
    void RefreshLevelInfo(Enums::LevelDifficulty difficulty);
    void SetupStartButton();
    void ShowTiles(std::vector<Ref<InfoTile>>& tiles, const TemplateRef& tile, GameObject* parent,
                   const std::vector<std::pair<std::string, std::string>>& shown);
    void RebuildLayout();

    Ref<Button> _startButton;
    std::vector<Ref<Button>> _difficultyButtons;
    Ref<Text> _titleText;
    std::string _difficultySelectedButtonSprite;
    Color _difficultyButtonColor = Color::White();
    Color _difficultySelectedButtonColor = Color::White();
    Ref<StarTagController> _starTag;
    Ref<Text> _bossNameText;
    Ref<Image> _boosIcon;
    Ref<GameObject> _beatPreviousdifficultyText;
    TemplateRef _gearInfoTileTemplate;
    TemplateRef _cardInfoTileTemplate;
    Ref<GameObject> _gearsParent;
    Ref<GameObject> _gearsHeader;
    Ref<GameObject> _cardsParent;
    Ref<GameObject> _cardsHeader;
    Ref<ScrollRect> _scrollbar;
    Ref<GameObject> _contentGroup;
    std::vector<Ref<InfoTile>> _gearsTiles;
    std::vector<Ref<InfoTile>> _cardsTiles;
    int _currentLevelIndex = 0;
    Enums::LevelDifficulty _currentDifficultySelected = Enums::LevelDifficulty::Normal;
    LevelsResultsData _levelsResultsData;
};

}  // namespace orc::game
