// The first-time guide in the real game scene with the shipped level 1: its steps in order, the
// arrows of each step, what saves and resumes it, and the taps that must not move it on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/ResourceFacility.h"
#include "game/progression/MapSagaController.h"
#include "game/progression/StagePickerController.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "game/ui/buildings/NewBuildingWindow.h"
#include "tests/game/battle/LevelRunSupport.h"

namespace orc::game {
namespace {

using Step = Enums::TutorialStep;

// Holds no state of its own: each helper looks up the manager, slots and arrows in the running
// scene when called. That is why the same helpers still work after a scene load or after a
// building has replaced an empty slot.
class TutorialTest : public testing::ShippedLevelTest {
protected:
    // Needs a loaded scene that has a manager. The expectation only records a failure and does not
    // stop the test, and the pointer is dereferenced straight after it.
    TutorialManager& Tutorial() const {
        TutorialManager* manager = TutorialManager::Find();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }
    Step Current() const { return Tutorial().CurrentTutorialStep(); }
    // The default of -100 lies outside every value these tests save (-1 to 9), so a missing key
    // cannot pass for a saved step.
    int Saved() const { return store->GetInt("TutorialStep", -100); }

    // Places without an arrow component are left out, so the result can be shorter than the list
    // passed in. The pointers are borrowed from the scene objects.
    std::vector<TutorialArrow*> ArrowsOver(const std::vector<GameObject*>& places) const {
        std::vector<TutorialArrow*> arrows;
        for (GameObject* place : places) {
            if (auto* arrow = place->GetComponent<TutorialArrow>())
                arrows.push_back(arrow);
        }
        return arrows;
    }
    std::vector<TutorialArrow*> SlotArrows() const {
        // The hub is asked again on each call, so the list follows the slots that are still empty
        // at that moment.
        return ArrowsOver(Hub()->GetTutorialArrowOfEmptyBuilding());
    }
    std::vector<TutorialArrow*> FacilityArrows() const {
        return ArrowsOver(Hub()->GetTutorialArrowOfSawmillAndQuarry());
    }
    static int Shown(const std::vector<TutorialArrow*>& arrows) {
        int shown = 0;
        for (const TutorialArrow* arrow : arrows)
            shown += arrow->IsShown() ? 1 : 0;
        return shown;
    }
    // Counts exact name matches among all events recorded so far, so an expected 1 also proves
    // that the event was not sent twice.
    int EventCount(std::string_view name) const {
        int count = 0;
        for (const auto& event : events)
            count += event.name == name ? 1 : 0;
        return count;
    }

    // A slot counts as empty while EmptyPlace finds an object in it; a null result means there is
    // nothing left to tap.
    int EmptySlotCount() const {
        int count = 0;
        for (BuildingSlot* slot : Slots())
            count += EmptyPlace(*slot) != nullptr ? 1 : 0;
        return count;
    }
    NewBuildingSlot& FirstEmptySlot() {
        for (BuildingSlot* slot : Slots()) {
            if (NewBuildingSlot* empty = EmptyPlace(*slot))
                return *empty;
        }
        // Returning a reference leaves no room for null, and the ASSERT macros work only in
        // functions returning void, so running out of slots is reported by an exception.
        throw std::runtime_error("no empty slot left");
    }
    void TapFirstEmptySlot() { FirstEmptySlot().OnPointerClick(PointerEventData{}); }
    // Taps an empty slot and presses the first build row of the window it opens, as a player does.
    void BuildThroughTheWindow() {
        TapFirstEmptySlot();
        driver.Seconds(0.5);
        NewBuildingWindow* window = NewBuildingWindow::FindInScene();
        // A failed ASSERT in here leaves only this helper; the calling test carries on with its
        // own checks.
        ASSERT_NE(window, nullptr);
        ASSERT_FALSE(window->Rows().empty());
        window->Rows().front()->BuildButton()->OnClick();
        driver.Seconds(0.5);
    }
    void TapFacility(ResourceFacility& facility) { facility.OnPointerClick(PointerEventData{}); }
};

TEST_F(TutorialTest, AFirstPlayGoesThroughEveryStepInOrder) {
    // No step has been saved, so this is a first play. The intro is kept on because the guide has
    // to wait for its end.
    OpenLevel(0, 0, /*playIntro=*/true);
    EXPECT_EQ(Current(), Step::PreStep2ClickEmptyBuidling) << "the scene's start leaves the first step";
    EXPECT_EQ(EventCount("tutorial_first_level_selected"), 1);
    // The saved number follows the steps: 1 here, then 3 after the slot tap, 5 after the facility
    // tap, 6 on the stage map and 7 at the end.
    EXPECT_EQ(Saved(), 1);
    EXPECT_EQ(Shown(SlotArrows()), 0) << "no arrows while the intro flies";

    // One frame after the intro the empty slots point themselves out.
    Level().SkipIntro();
    ASSERT_TRUE(driver.Until([this] { return !Level().IsPlayingIntro(); }, 10.0));
    driver.Frames(2);
    ASSERT_EQ(Current(), Step::Step2ClickEmptyBuidling);
    const int slots = EmptySlotCount();
    // At least two empty slots are needed: one for the first building and another for the second
    // one, which must not move the guide.
    ASSERT_GT(slots, 1);
    EXPECT_EQ(Shown(SlotArrows()), slots);
    EXPECT_EQ(Shown(FacilityArrows()), 0);

    // The sawmill is not what step 2 asks for.
    TapFacility(FacilityOf<Sawmill>());
    EXPECT_EQ(Current(), Step::Step2ClickEmptyBuidling);

    // The tap alone ends step 2, before anything is built: the slot arrows go and 3 is saved. The
    // facility arrows wait for the building.
    TapFirstEmptySlot();
    EXPECT_EQ(Current(), Step::PresStep3ClickSawmillOrQuarry);
    EXPECT_EQ(EventCount("tutorial_empty_building_slot_clicked"), 1);
    EXPECT_EQ(Shown(SlotArrows()), 0);
    EXPECT_EQ(Saved(), 3);
    driver.Seconds(0.5);
    // Building the first row is what moves the guide from the step before the facilities to the
    // one that shows both of their arrows.
    NewBuildingWindow::FindInScene()->Rows().front()->BuildButton()->OnClick();
    driver.Seconds(0.5);
    ASSERT_EQ(Current(), Step::Step3ClickSawmillOrQuarry);
    EXPECT_EQ(Shown(FacilityArrows()), 2);

    // A second building at step 4 changes nothing.
    BuildThroughTheWindow();
    EXPECT_EQ(Current(), Step::Step3ClickSawmillOrQuarry);

    // The same kind of tap that was ignored during step 2 now counts, and one facility is enough
    // to hide both arrows.
    TapFacility(FacilityOf<Quarry>());
    EXPECT_EQ(Current(), Step::PreStep4SelectLevelStage);
    EXPECT_EQ(Shown(FacilityArrows()), 0);
    EXPECT_EQ(Saved(), 5);

    // On to the stage map: its start points out the second stage.
    world.scenes().LoadScene(Scenes::StageMap);
    // Gives the new scene time to start. Everything found in the game scene is looked up again
    // from here on.
    driver.Frames(2);
    ASSERT_EQ(Current(), Step::Step4SelectLevelStage);
    std::vector<StagePickerController*> stages = world.FindAll<StagePickerController>();
    ASSERT_GE(stages.size(), 3u);
    const MapSagaController* map = world.FindFirst<MapSagaController>();
    ASSERT_NE(map, nullptr);
    auto* stageArrow = map->GetLevel2StageArrow()->GetComponent<TutorialArrow>();
    ASSERT_NE(stageArrow, nullptr);
    EXPECT_TRUE(stageArrow->IsShown());
    EXPECT_EQ(Saved(), 6);

    // The home stage is no choice; any other stage ends the tutorial.
    for (StagePickerController* stage : stages) {
        // A negative level marks the home stage; the loop further down taps level 0, the first
        // real stage.
        if (stage->Level() < 0)
            stage->OnPointerClick(PointerEventData{});
    }
    EXPECT_EQ(Current(), Step::Step4SelectLevelStage);
    for (StagePickerController* stage : stages) {
        if (stage->Level() == 0)
            stage->OnPointerClick(PointerEventData{});
    }
    EXPECT_EQ(Current(), Step::Step5TutorialFinished);
    EXPECT_FALSE(stageArrow->IsShown());
    EXPECT_EQ(EventCount("tutorial_sawmill_or_quarry_clicked"), 1);
    EXPECT_EQ(Saved(), 7);
    // Asking for one more step after the end must neither run past the last step nor start over.
    Tutorial().ShowNextTutorialStep();
    EXPECT_EQ(Current(), Step::Step5TutorialFinished) << "the last step is final";
}

TEST_F(TutorialTest, TheArrowsBounceAndGoBackToWhereTheyWereWhenHidden) {
    OpenLevel(0);
    driver.Frames(2);
    ASSERT_EQ(Current(), Step::Step2ClickEmptyBuidling);
    TutorialArrow* arrow = SlotArrows().front();
    const float start = arrow->YStartPosition();
    float highest = start;
    // Samples one second or so of the bounce and keeps the highest point seen. A frame can miss
    // the exact peak, hence the tolerance of 0.05 in the check below.
    for (int frame = 0; frame < 60; ++frame) {
        driver.Frames(1);
        highest = std::max(highest, arrow->Arrow()->transform().LocalPosition().y);
    }
    EXPECT_NEAR(highest, arrow->YAnimPosition(), 0.05f);
    // Hiding has to do two things: put the arrow back at its start height at once, and end the
    // animation so that it does not move the arrow again later.
    arrow->HideArrow();
    EXPECT_FALSE(arrow->IsShown());
    EXPECT_FLOAT_EQ(arrow->Arrow()->transform().LocalPosition().y, start);
    driver.Seconds(1.0);
    EXPECT_FLOAT_EQ(arrow->Arrow()->transform().LocalPosition().y, start) << "the bounce was stopped";
}

TEST_F(TutorialTest, BuildingOnlyAdvancesFromTheStepBeforeTheFacilities) {
    // Saved at 1: the routine shows the slot arrows; building without the slot tap (a window
    // still open from before) leaves step 2 as it is.
    store->SetInt("TutorialStep", 1);
    OpenLevel(0);
    driver.Frames(2);
    ASSERT_EQ(Current(), Step::Step2ClickEmptyBuidling);
    // The step named here is the one before the facility arrows, while the guide stands at step 2.
    // As the two differ, the call must change nothing.
    Tutorial().TryToShowNextTutorialStep(Step::PresStep3ClickSawmillOrQuarry);
    EXPECT_EQ(Current(), Step::Step2ClickEmptyBuidling);
}

TEST_F(TutorialTest, WithEverySlotBuiltOnStepTwoShowsNoArrowAndWaits) {
    OpenLevel(0);
    driver.Frames(2);
    ASSERT_EQ(Current(), Step::Step2ClickEmptyBuidling);
    // Arrows already on screen are cleared first, so the empty list checked at the end comes from
    // showing the step again.
    Tutorial().HideAllArrows();
    // Every empty-slot object goes, as when buildings replace them.
    for (BuildingSlot* slot : Slots()) {
        if (NewBuildingSlot* empty = EmptyPlace(*slot))
            world.Destroy(empty->gameObject());
    }
    // The frame lets the destruction take effect before the hub is asked for the remaining empty
    // slots.
    driver.Frames(1);
    ASSERT_TRUE(Hub()->GetTutorialArrowOfEmptyBuilding().empty());
    // With nothing to point at, showing the step must give an empty arrow list and stay on step 2,
    // not skip ahead.
    Tutorial().ShowTutorialStep(Step::Step2ClickEmptyBuidling);
    EXPECT_TRUE(Tutorial().CurrentArrows().empty());
    EXPECT_EQ(Current(), Step::Step2ClickEmptyBuidling);
}

// The saved value is a plain int, not a Step, so that numbers outside the enumeration can be tried
// as well.
struct ResumeCase {
    int saved;
    Step resumed;
};

// GoogleTest finds this by argument type and uses it to name the case in its messages, in place of
// a dump of the bytes.
void PrintTo(const ResumeCase& c, std::ostream* out) {
    *out << "saved " << c.saved;
}

class TutorialResumeTest : public TutorialTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(TutorialResumeTest, ASavedStepResumesAtTheStepBeforeItsArrows) {
    const ResumeCase& c = GetParam();
    // A static call on the number alone, so no level has to be opened for these cases.
    EXPECT_EQ(TutorialManager::AdjustTutorial(c.saved), c.resumed);
}

// A step that shows arrows resumes one step earlier, so that its arrows are brought up again: 4
// goes back to the same step as 3, and 6 to the same as 5. Values outside the range, here -1 and
// 9, count as finished.
INSTANTIATE_TEST_SUITE_P(EverySavedValue, TutorialResumeTest,
                         ::testing::Values(ResumeCase{-1, Step::Step5TutorialFinished},
                                           ResumeCase{0, Step::Step1ShowTutorial},
                                           ResumeCase{1, Step::PreStep2ClickEmptyBuidling},
                                           ResumeCase{2, Step::PreStep2ClickEmptyBuidling},
                                           ResumeCase{3, Step::PresStep3ClickSawmillOrQuarry},
                                           ResumeCase{4, Step::PresStep3ClickSawmillOrQuarry},
                                           ResumeCase{5, Step::PreStep4SelectLevelStage},
                                           ResumeCase{6, Step::PreStep4SelectLevelStage},
                                           ResumeCase{7, Step::Step5TutorialFinished},
                                           ResumeCase{9, Step::Step5TutorialFinished}));

TEST_F(TutorialTest, ARestartInTheMiddleBringsTheArrowsOfTheSavedStepBack) {
    // A slotArrows of -1 stands for one arrow over each empty slot, as that number depends on the
    // level and is counted once it is open.
    struct Case {
        int saved;
        Step after;
        int slotArrows;
        int facilityArrows;
    };
    // Saved 2 and 4 move on to their arrows within the two frames. Saved 6 stays at the step
    // before, with no arrows here, because its arrow belongs to the stage map.
    for (const Case& c :
         {Case{2, Step::Step2ClickEmptyBuidling, -1, 0}, Case{4, Step::Step3ClickSawmillOrQuarry, 0, 2},
          Case{6, Step::PreStep4SelectLevelStage, 0, 0}, Case{9, Step::Step5TutorialFinished, 0, 0},
          Case{-1, Step::Step5TutorialFinished, 0, 0}}) {
        SCOPED_TRACE("saved " + std::to_string(c.saved));
        // Must be written before the level opens, since the guide picks its step from the store
        // while the scene starts.
        store->SetInt("TutorialStep", c.saved);
        OpenLevel(0);
        driver.Frames(2);
        EXPECT_EQ(Current(), c.after);
        const int slots = EmptySlotCount();
        EXPECT_EQ(Shown(SlotArrows()), c.slotArrows < 0 ? slots : c.slotArrows);
        EXPECT_EQ(Shown(FacilityArrows()), c.facilityArrows);
        // Back to the loading scene's state for the next start.
        world.scenes().LoadScene(Scenes::Loading);
        driver.Frames(1);
    }
}

}  // namespace
}  // namespace orc::game
