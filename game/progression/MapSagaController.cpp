/*
 * Holds the map's stages in order and hands each one its level index, its neighbours and the saved
 * results. Start does this once and then lets the tutorial move on; RefreshStages can be called
 * again after progress changes. The position in the list is what decides a stage's level, so the
 * order given to SetStages matters.
 */
#include "game/progression/MapSagaController.h"

#include "game/persistence/SaveLoadManager.h"
#include "game/progression/StagePickerController.h"
#include "game/tutorial/TutorialManager.h"

namespace orc::game {

void MapSagaController::SetStages(std::vector<StagePickerController*> stages) {
    _stages.clear();
    for (StagePickerController* stage : stages)
        _stages.emplace_back(stage);
}

void MapSagaController::Start() {
    RefreshStages();
    TutorialManager::TryToAdvanceFrom(Enums::TutorialStep::PreStep4SelectLevelStage);
}

void MapSagaController::RefreshStages() {
    const LevelsResultsData results = SaveLoadManager::GetLevelsResultsData();
    const int count = static_cast<int>(_stages.size());
    for (int i = 0; i < count; ++i) {
        StagePickerController* stage = _stages[static_cast<std::size_t>(i)].Get();
        if (stage == nullptr)
            continue;
        // The first stage has no previous one and the last no next one; those are passed as null.
        StagePickerController* previous = i > 0 ? _stages[static_cast<std::size_t>(i - 1)].Get() : nullptr;
        StagePickerController* next =
            i + 1 < count ? _stages[static_cast<std::size_t>(i + 1)].Get() : nullptr;
        // The home stage gets level index -1, the stage after it 0.
        stage->Init(i - 1, previous, next, results);
    }
}

GameObject* MapSagaController::GetLevel2StageArrow() const {
    // Level index 1 belongs to entry 2, which needs at least three stages.
    if (_stages.size() < 3)
        return nullptr;
    const StagePickerController* stage = _stages[2].Get();
    return stage != nullptr ? stage->GetTutorialArrow() : nullptr;
}

}  // namespace orc::game
