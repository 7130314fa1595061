/*
 * Shows one stage of the map according to the saved progress and opens the level window on a tap.
 * Init stores the stage's place in the chain, then RefreshStage compares the saved next level with
 * the stage's own and picks one of four looks, using PlaceFigure where a figure stands and
 * ShowStars where a level is beaten. Each look removes the figure of the refresh before it, so
 * repeated refreshes do not pile figures up.
 */
#include "game/progression/StagePickerController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/LevelTagUI.h"
#include "game/progression/StarTagController.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/LevelInfoWindow.h"

namespace orc::game {

void StagePickerController::Init(int level, StagePickerController* prevStage,
                                 StagePickerController* nextStage,
                                 const LevelsResultsData& levelsResultsData) {
    _level = level;
    _previousStage = prevStage;
    _nextStage = nextStage;
    _levelsResults = levelsResultsData;
    // Comes last because the refresh reads the level, the neighbours and the results stored above.
    RefreshStage();
}

void StagePickerController::RefreshStage() {
    // All optional parts are hidden first, so each branch below only switches on what its own look
    // needs.
    if (GameObject* marker = _levelCleared.Get())
        marker->SetActive(false);
    if (LevelTagUI* tag = _levelTagUI.Get())
        tag->gameObject().SetActive(false);
    if (StarTagController* tag = _starTagController.Get())
        tag->gameObject().SetActive(false);

    const int next = Prefs().GetInt(SaveKey::NEXT_LEVEL_TO_BEAT, 0);
    // With a saved value of 2, level 1 gets the army, level 2 the larger orc and its tag, level 3
    // and beyond the plain orc, and level 0 and the home stage the cleared look. With 0, the
    // default, the home stage (-1) matches here and carries the army.
    if (next == _level + 1) {
        PlaceFigure(_humansTemplate, _nextStage.Get(), _blueMaterial, kBigScale);
        _showsArmy = true;
        ShowStars();
    } else if (next == _level) {
        PlaceFigure(_visibleEnemyTemplate, _previousStage.Get(), _darkGreenMaterial, kMediumScale);
        _showsArmy = false;
        if (LevelTagUI* tag = _levelTagUI.Get())
            tag->ShowLevelText(_level + 1);
    } else if (next < _level) {
        PlaceFigure(_visibleEnemyTemplate, _previousStage.Get(), _greenMaterial, kNormalScale);
        _showsArmy = false;
    } else {
        if (GameObject* figure = _figure.Get())
            world().Destroy(*figure);
        _figure.Reset();
        _showsArmy = false;
        if (GameObject* marker = _levelCleared.Get())
            marker->SetActive(true);
        if (Renderable* platform = _meshRenderer.Get())
            platform->SetTint(_blueMaterial);
        ShowStars();
    }
}

void StagePickerController::PlaceFigure(const TemplateRef& figure, const StagePickerController* facing,
                                        Color material, Vec3 scale) {
    if (GameObject* old = _figure.Get())
        world().Destroy(*old);
    // Cleared before the new figure is made, so a failed Instantiate leaves the stage with no
    // figure instead of a reference to the destroyed one.
    _figure.Reset();
    const GameObject* spawn = _spawnPosition.Get();
    const Vec3 at = spawn != nullptr ? spawn->transform().Position() : transform().Position();
    GameObject* made = world().templates().Instantiate(figure, &transform(), at);
    if (made != nullptr) {
        if (facing != nullptr) {
            Vec3 toward = facing->transform().Position() - at;
            // Dropping the height keeps the figure upright. Two stages at the same ground position
            // give no direction to look in, so the check below then leaves the rotation alone.
            toward.y = 0;
            if (std::fabs(toward.x) + std::fabs(toward.z) > 1e-4f)
                made->transform().SetRotation(Quat::LookRotation(toward));
        }
        _figure = made;
    }
    if (Renderable* platform = _meshRenderer.Get()) {
        platform->SetTint(material);
        platform->transform().SetLocalScale(scale);
    }
}

void StagePickerController::ShowStars() {
    StarTagController* tag = _starTagController.Get();
    if (tag == nullptr || _level < 0)
        return;
    // Results are looked up by a one-based level number, while _level counts from zero.
    const int levelID = _level + 1;
    // The first difficulty in this order with a result wins, so a level with both Epic and Normal
    // results shows its Epic stars.
    for (const auto difficulty :
         {Enums::LevelDifficulty::Heroic, Enums::LevelDifficulty::Epic, Enums::LevelDifficulty::Normal}) {
        if (const auto stars = _levelsResults.GetStars(difficulty, levelID)) {
            tag->ShowStars(difficulty, *stars);
            return;
        }
    }
    // A level without any result still shows the Normal row, with no star lit.
    tag->ShowStars(Enums::LevelDifficulty::Normal, 0);
}

void StagePickerController::OnPointerClick(const PointerEventData&) {
    // The home stage has level -1, so a tap on it neither advances the tutorial nor opens the
    // window.
    if (_level < 0)
        return;
    TutorialManager::TryToAdvanceFrom(Enums::TutorialStep::Step4SelectLevelStage);
    if (LevelInfoWindow* window = LevelInfoWindow::Instance())
        window->ShowLevelInfo(_level);
}

}  // namespace orc::game
