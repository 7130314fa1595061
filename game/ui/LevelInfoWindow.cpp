/*
 * Fills and drives the window for one level. ShowLevelInfo stores the level and calls
 * RefreshLevelInfo, which redraws the buttons, stars, boss and drop tiles for a difficulty;
 * SelectDifficulty runs the same refresh for another one. StartLevel writes the choice to the
 * preferences and starts the loading scene. The stored level index starts at zero, while results,
 * level data and drops are looked up by level ID, which is the index plus one.
 */
#include "game/ui/LevelInfoWindow.h"

#include <string>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/LayoutGroups.h"
#include "game/battle/LevelDifficultyData.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameTexts.h"
#include "game/core/Scenes.h"
#include "game/items/ItemSchema.h"
#include "game/persistence/SaveKey.h"
#include "game/persistence/SaveLoadManager.h"
#include "game/progression/StarTagController.h"
#include "game/progression/UnitCard.h"

namespace orc::game {

namespace {

// "Orc Heavy Infantry Boss" -> "Orc Heavy Infantry".
std::string BossName(Enums::EnemyUnitNames enemy) {
    std::string name = Enums::GetPrettyEnumName(enemy);
    // The leading space is part of the match, so erasing it leaves no trailing blank. A name
    // without this text is returned unchanged.
    constexpr std::string_view kBoss = " Boss";
    if (const auto at = name.find(kBoss); at != std::string::npos)
        name.erase(at, kBoss.size());
    return name;
}

}  // namespace

void LevelInfoWindow::SetDifficultyButtons(std::vector<Button*> buttons) {
    _difficultyButtons.clear();
    // The order must follow the values of LevelDifficulty, because DifficultyButton uses the value
    // as an index.
    for (Button* button : buttons)
        _difficultyButtons.emplace_back(button);
}

Button* LevelInfoWindow::DifficultyButton(Enums::LevelDifficulty difficulty) const {
    const auto index = static_cast<std::size_t>(difficulty);
    // Null when no button was set for the value or the button is gone, so callers test the result.
    return index < _difficultyButtons.size() ? _difficultyButtons[index].Get() : nullptr;
}

void LevelInfoWindow::Awake() {
    WindowBehaviour<LevelInfoWindow>::Awake();
    // A second window of this type registers no handlers.
    if (!IsTheInstance())
        return;
    _levelsResultsData = SaveLoadManager::GetLevelsResultsData();
    for (const auto difficulty : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        // The difficulty is captured by value, so each handler keeps its own.
        if (Button* button = DifficultyButton(difficulty))
            ButtonExtensions::RegisterButton(*button, [this, difficulty] { SelectDifficulty(difficulty); });
    }
    if (Button* start = _startButton.Get())
        ButtonExtensions::RegisterButton(*start, [this] { StartLevel(); });
}

void LevelInfoWindow::ShowLevelInfo(int levelIndex) {
    ShowWindow();
    _currentLevelIndex = levelIndex;
    if (Text* title = _titleText.Get())
        title->SetText(GameTexts::GetLevelText(levelIndex + 1));
    // Calls the refresh directly, since SelectDifficulty would return early when Normal is already
    // selected and leave the previous level's details on show. The refresh reads
    // _currentLevelIndex, which must be set first.
    RefreshLevelInfo(Enums::LevelDifficulty::Normal);
}

void LevelInfoWindow::SelectDifficulty(Enums::LevelDifficulty difficulty) {
    if (difficulty == _currentDifficultySelected)
        return;
    RefreshLevelInfo(difficulty);
}

bool LevelInfoWindow::CanStartLevelWithDifficulty(int difficultyIndex) const {
    if (difficultyIndex <= static_cast<int>(Enums::LevelDifficulty::Normal))
        return true;
    // With level index 4, for example, this looks for a result on level ID 5 at the difficulty one
    // below. If no difficulty has that number, the answer is false.
    const auto below = Enums::TryFromInt<Enums::LevelDifficulty>(difficultyIndex - 1);
    return below && _levelsResultsData.GetStars(*below, _currentLevelIndex + 1).has_value();
}

void LevelInfoWindow::RefreshLevelInfo(Enums::LevelDifficulty difficulty) {
    // Must be set before SetupStartButton runs, which reads it.
    _currentDifficultySelected = difficulty;
    for (const auto value : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        if (Button* button = DifficultyButton(value)) {
            const bool selected = value == difficulty;
            ButtonExtensions::OverrideSprite(*button, selected ? _difficultySelectedButtonSprite : "");
            ButtonExtensions::SetButtonColor(
                *button, selected ? _difficultySelectedButtonColor : _difficultyButtonColor);
        }
    }
    SetupStartButton();

    const int levelID = _currentLevelIndex + 1;
    // A level without a result at this difficulty shows zero stars.
    if (StarTagController* stars = _starTag.Get())
        stars->RefershStars(difficulty, _levelsResultsData.GetStars(difficulty, levelID).value_or(0));

    if (const LevelDifficultyData* data = GameResourcesDatabase::GetDifficultyLevelData(levelID)) {
        if (Text* name = _bossNameText.Get())
            name->SetText(BossName(data->enemyUnitName));
        if (Image* icon = _boosIcon.Get())
            icon->SetSprite(GameResourcesDatabase::GetEnemyIcon(data->enemyUnitName));
    }

    std::vector<std::pair<std::string, std::string>> gears;
    for (const ItemSchema* item :
         GameResourcesDatabase::GetItemsAvailableOnCurrentLevel(levelID, difficulty)) {
        // Common items get no tile, so a level that drops nothing better hides the header as well.
        if (item->grade != Enums::ItemGrade::Common)
            gears.emplace_back(item->icon, "");
    }
    ShowTiles(_gearsTiles, _gearInfoTileTemplate, _gearsParent.Get(), gears);
    if (GameObject* header = _gearsHeader.Get())
        header->SetActive(!gears.empty());

    std::vector<std::pair<std::string, std::string>> cards;
    for (const UnitCard* card : GameResourcesDatabase::GetCardsAvailableOnCurrentLevel(levelID, difficulty))
        cards.emplace_back(card->sprite, Enums::GetPrettyEnumName(card->unitName));
    ShowTiles(_cardsTiles, _cardInfoTileTemplate, _cardsParent.Get(), cards);
    if (GameObject* header = _cardsHeader.Get())
        header->SetActive(!cards.empty());

    if (ScrollRect* scroll = _scrollbar.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    // Comes after the tiles and headers have been shown or hidden, since that changes what the
    // layouts have to arrange.
    RebuildLayout();
}

void LevelInfoWindow::SetupStartButton() {
    const bool canStart = CanStartLevelWithDifficulty(static_cast<int>(_currentDifficultySelected));
    if (Button* start = _startButton.Get()) {
        // Two separate checks: progress decides whether the button can be pressed, and the
        // difficulty whether it is shown or gives way to the hint. With 3 stored, level indices 0
        // to 3 can be pressed; with nothing stored, only index 0.
        start->SetInteractable(Prefs().GetInt(SaveKey::NEXT_LEVEL_TO_BEAT, 0) >= _currentLevelIndex);
        start->gameObject().SetActive(canStart);
    }
    if (GameObject* text = _beatPreviousdifficultyText.Get())
        text->SetActive(!canStart);
}

void LevelInfoWindow::ShowTiles(std::vector<Ref<InfoTile>>& tiles, const TemplateRef& tile,
                                GameObject* parent,
                                const std::vector<std::pair<std::string, std::string>>& shown) {
    // Drops tiles whose object is gone, so that the loop over the tiles can dereference each one.
    std::erase_if(tiles, [](const Ref<InfoTile>& made) { return !made; });
    // Tiles are reused and only added when there are too few. With 5 made and 3 to show, the first
    // three are filled and the other two hidden.
    while (tiles.size() < shown.size() && parent != nullptr) {
        GameObject* made = world().templates().Instantiate(tile, &parent->transform());
        InfoTile* view = made != nullptr ? made->GetComponent<InfoTile>() : nullptr;
        // Without this exit the loop would not end, as a failed attempt leaves the list no longer
        // than before.
        if (view == nullptr)
            break;
        tiles.emplace_back(view);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (i < shown.size())
            tiles[i]->InitTile(shown[i].first, shown[i].second);
        else
            tiles[i]->gameObject().SetActive(false);
    }
}

void LevelInfoWindow::RebuildLayout() {
    // The grids are rebuilt before the content group's list, so the list is arranged after their
    // tiles have settled.
    for (GameObject* parent : {_gearsParent.Get(), _cardsParent.Get()}) {
        if (parent == nullptr)
            continue;
        if (auto* grid = parent->GetComponent<GridLayout>())
            grid->Rebuild();
    }
    if (GameObject* content = _contentGroup.Get()) {
        if (auto* list = content->GetComponent<ListLayout>())
            list->Rebuild();
    }
}

// Expects the level and difficulty to be open already; for presses, SetupStartButton sees to that
// through the button's state.
void LevelInfoWindow::StartLevel() {
    PreferenceStore& store = Prefs();
    // Every start from the map replays the level from scratch: its own kingdom and first-start
    // preparation go; what the player carries (gold, experience, cards, items) stays.
    store.DeleteKey(SaveKey::BUILDING_DATA_LEVEL(_currentLevelIndex));
    // This key takes the level ID, while the building data above goes by index: for index 4 the
    // two numbers are 5 and 4.
    store.DeleteKey(SaveKey::LEVEL_STARTUP_DONE(_currentLevelIndex + 1));
    store.SetInt(SaveKey::DIFFICULTY_LEVEL, static_cast<int>(_currentDifficultySelected));
    store.SetInt(SaveKey::CURRENT_LEVEL, _currentLevelIndex);
    store.SetInt(SaveKey::IS_LEVEL_ACTIVE, 1);
    // Flushed before the load is requested, so the run's keys are written out before another scene
    // takes over.
    store.Flush();
    // Asynchronous: this runs inside the start button's handler.
    world().scenes().LoadSceneAsync(Scenes::Loading);
}

}  // namespace orc::game
