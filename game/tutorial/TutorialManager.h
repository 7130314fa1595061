#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/core/Enums.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class TutorialArrow;

// The first-time guide: a line of steps, each left by one action of the player. Other parts of
// the game report those actions by asking to advance from the step they belong to; the guide
// moves on only when it is at exactly that step, shows the new step's arrows, reports the
// milestones and saves the step at once.
//
// Each scene that takes part places its own manager; it reads the saved step when the scene
// starts. A step that shows arrows is resumed at the step before it, so its arrows come back
// when the action that leads into it happens again.
class TutorialManager : public Singleton<TutorialManager> {
public:
    using Step = Enums::TutorialStep;

    // The scene's manager, or absent when the scene placed none (nothing is made up for a scene
    // without a tutorial, such as a test's bare kingdom).
    static TutorialManager* Find();
    // Find()->TryToShowNextTutorialStep(step) when the scene has a manager.
    static void TryToAdvanceFrom(Step step);

    Step CurrentTutorialStep() const { return _currentTutorialStep; }
    // The step a saved value resumes at.
    static Step AdjustTutorial(int savedStep);

    void TryToShowNextTutorialStep(Step step);
    void ShowNextTutorialStep();
    void ShowTutorialStep(Step step);
    void HideAllArrows();
    // The arrows a step shows; empty for a step without arrows.
    std::vector<TutorialArrow*> GetCurrentTutorial(Step step) const;
    const std::vector<Ref<TutorialArrow>>& CurrentArrows() const { return _currentTutorialArrows; }

protected:
    void Awake() override;

private:
    void InitTutorial();
    static void SendTutorialEvent(Step step);
    // The stage map's arrow over the second stage (the first level after the home stage).
    std::vector<GameObject*> FindSecondStageArrow() const;

    Step _currentTutorialStep = Step::Step1ShowTutorial;
    std::vector<Ref<TutorialArrow>> _currentTutorialArrows;
};

}  // namespace orc::game
