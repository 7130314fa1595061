/*
 * Walks the player through the tutorial one step at a time and saves the progress. Game code
 * reports the step it has just dealt with through TryToAdvanceFrom; if that is the current step,
 * the manager moves to the next one, swaps the bouncing arrows, sends the matching analytics event
 * and stores the step. On waking, the saved number is mapped through kResumeTable to the step
 * where play resumes.
 */
#include "game/tutorial/TutorialManager.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/GlobalControl.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/MapSagaController.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/tutorial/TutorialArrow.h"

namespace orc::game {

namespace {

using Step = Enums::TutorialStep;

// The saved steps 0 to 6 and where each resumes.
constexpr std::array kResumeTable{Step::Step1ShowTutorial,
                                  Step::PreStep2ClickEmptyBuidling,
                                  Step::PreStep2ClickEmptyBuidling,
                                  Step::PresStep3ClickSawmillOrQuarry,
                                  Step::PresStep3ClickSawmillOrQuarry,
                                  Step::PreStep4SelectLevelStage,
                                  Step::PreStep4SelectLevelStage};

// Null objects are skipped, so the result can be shorter than the input. An arrow component
// already present is reused, so repeated calls do not stack several on one object.
std::vector<TutorialArrow*> ArrowsOn(const std::vector<GameObject*>& objects) {
    std::vector<TutorialArrow*> arrows;
    for (GameObject* object : objects) {
        if (object == nullptr)
            continue;
        auto* arrow = object->GetComponent<TutorialArrow>();
        if (arrow == nullptr)
            arrow = object->AddComponent<TutorialArrow>();
        arrows.push_back(arrow);
    }
    return arrows;
}

}  // namespace

TutorialManager* TutorialManager::Find() {
    if (HasInstance())
        return Instance();
    const World* world = World::Current();
    // The search only tells whether a manager exists; Instance() is asked for it only then.
    // Without a world or a manager the result is null.
    return world != nullptr && world->FindFirst<TutorialManager>(true) != nullptr ? Instance() : nullptr;
}

void TutorialManager::TryToAdvanceFrom(Step step) {
    if (TutorialManager* manager = Find())
        manager->TryToShowNextTutorialStep(step);
}

void TutorialManager::Awake() {
    Singleton<TutorialManager>::Awake();
    // A duplicate manager skips loading. The base call comes first because this check relies on
    // the singleton's state.
    if (IsTheInstance())
        InitTutorial();
}

void TutorialManager::InitTutorial() {
    // With nothing saved the number is 0, which resumes at Step1ShowTutorial.
    _currentTutorialStep = AdjustTutorial(Prefs().GetInt(SaveKey::TUTORIAL_STEP, 0));
}

// Maps a saved number to a resume step: 4 gives PresStep3ClickSawmillOrQuarry, so the next advance
// shows that step's arrows again. Numbers outside the table, such as -1 or 7, count as finished.
Step TutorialManager::AdjustTutorial(int savedStep) {
    if (savedStep < 0 || savedStep >= static_cast<int>(kResumeTable.size()))
        return Step::Step5TutorialFinished;
    return kResumeTable[static_cast<std::size_t>(savedStep)];
}

void TutorialManager::TryToShowNextTutorialStep(Step step) {
    // Reports for another step are ignored, so reporting the same step twice advances only once.
    if (_currentTutorialStep == step)
        ShowNextTutorialStep();
}

void TutorialManager::ShowNextTutorialStep() {
    if (_currentTutorialStep >= Step::Step5TutorialFinished)
        return;
    // Relies on the steps having consecutive values in playing order. The same numbers are saved
    // and index kResumeTable, so inserting or reordering steps changes what existing saves mean.
    _currentTutorialStep = static_cast<Step>(static_cast<int>(_currentTutorialStep) + 1);
    ShowTutorialStep(_currentTutorialStep);
    PlayerPrefsWrapper::SetInt(SaveKey::TUTORIAL_STEP, static_cast<int>(_currentTutorialStep));
}

void TutorialManager::ShowTutorialStep(Step step) {
    // Must come before the list is cleared: it is the only record of which arrows are bouncing.
    HideAllArrows();
    _currentTutorialArrows.clear();
    for (TutorialArrow* arrow : GetCurrentTutorial(step)) {
        arrow->ShowArrow();
        _currentTutorialArrows.emplace_back(arrow);
    }
    SendTutorialEvent(step);
}

void TutorialManager::HideAllArrows() {
    for (const auto& arrow : _currentTutorialArrows) {
        // The object carrying an arrow may have been destroyed since it was shown.
        if (TutorialArrow* shown = arrow.Get())
            shown->HideArrow();
    }
}

// Finds the arrows for a step. The steps not listed have none, and a missing hub also gives an
// empty list; the tutorial still advances then, just without arrows.
std::vector<TutorialArrow*> TutorialManager::GetCurrentTutorial(Step step) const {
    GlobalControl* hub = KingdomHub();
    switch (step) {
        case Step::Step2ClickEmptyBuidling:
            return hub == nullptr ? std::vector<TutorialArrow*>{}
                                  : ArrowsOn(hub->GetTutorialArrowOfEmptyBuilding());
        case Step::Step3ClickSawmillOrQuarry:
            return hub == nullptr ? std::vector<TutorialArrow*>{}
                                  : ArrowsOn(hub->GetTutorialArrowOfSawmillAndQuarry());
        case Step::Step4SelectLevelStage:
            return ArrowsOn(FindSecondStageArrow());
        default:
            return {};
    }
}

// Empty when the world has no stage map or the map offers no arrow for the second stage.
std::vector<GameObject*> TutorialManager::FindSecondStageArrow() const {
    const MapSagaController* map = world().FindFirst<MapSagaController>();
    GameObject* arrow = map == nullptr ? nullptr : map->GetLevel2StageArrow();
    return arrow == nullptr ? std::vector<GameObject*>{} : std::vector<GameObject*>{arrow};
}

// Events go out on entering a step and report the part before it as done. InitTutorial sets the
// resumed step directly, so loading a save sends nothing.
void TutorialManager::SendTutorialEvent(Step step) {
    switch (step) {
        case Step::PreStep2ClickEmptyBuidling:
            AnalyticsEventsManager::Send1stTutorialStepCompletedEvent();
            break;
        case Step::PresStep3ClickSawmillOrQuarry:
            AnalyticsEventsManager::Send2stTutorialStepCompletedEvent();
            break;
        case Step::Step5TutorialFinished:
            AnalyticsEventsManager::Send3stTutorialStepCompletedEvent();
            break;
        default:
            break;
    }
}

}  // namespace orc::game
