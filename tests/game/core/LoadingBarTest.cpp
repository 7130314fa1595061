/*
 * Checks the loading bar and the step filter for scene-load progress, without loading a scene.
 * Each bar test wraps a fresh bar around the fixture's slider and label, pushes progress in and
 * reads the outcome back from those two widgets. The last two tests drive the filter alone: the
 * engine's progress, capped by the preparation's where there is any, goes in, and either a forward
 * step or nothing comes out.
 */
#include "game/core/LoadingBar.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/LoadingSceneController.h"

namespace orc::game {
namespace {

class LoadingBarTest : public ::testing::Test {
protected:
    LoadingBarTest() {
        GameObject& canvas = CreateCanvas(world);
        slider = CreateUiObject(canvas, "Slider").AddComponent<Slider>();
        label = &CreateText(canvas, "Label");
        slider->SetRange(5.0f, 10.0f);  // the bar makes its own range
        // Leftover text and the odd range above let the first test tell a real reset from
        // untouched defaults.
        label->SetText("stale");
    }
    World world;
    Slider* slider = nullptr;
    Text* label = nullptr;
};

TEST_F(LoadingBarTest, StartsEmptyAndShowsProgressAsAPercentage) {
    LoadingBar bar(slider, label);
    EXPECT_EQ(slider->MinValue(), 0.0f);
    EXPECT_EQ(slider->MaxValue(), 1.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(label->GetText(), "0%");
    EXPECT_TRUE(bar.IsLoading());

    bar.SetProgress(0.5f);
    EXPECT_EQ(slider->Value(), 0.5f);
    EXPECT_EQ(label->GetText(), "50%");
    // The slider gets the exact value, the label and the record the value to two decimals.
    bar.SetProgress(0.555f);
    EXPECT_EQ(slider->Value(), 0.555f);
    EXPECT_EQ(bar.LastProgress(), 0.56f);
    EXPECT_EQ(label->GetText(), "56%");
    // The bar itself accepts a step backwards, here from 0.56 to 0, and clamps what lies below
    // zero.
    bar.SetProgress(-3.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(label->GetText(), "0%");
}

TEST_F(LoadingBarTest, ReachingTheGoalNotifiesOnceAndStopsTakingProgress) {
    LoadingBar bar(slider, label);
    int finished = 0;
    // Declared after the counter, so it is destroyed before the variable its lambda refers to.
    ScopedConnection connection = bar.OnLoadingFinishedCallback().Connect([&] { ++finished; });
    bar.SetProgress(0.996f);  // rounds to the goal
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bar.IsLoading());
    EXPECT_EQ(label->GetText(), "100%");
    bar.SetProgress(1.0f);
    bar.SetProgress(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(label->GetText(), "100%");
    // Completion is judged on the rounded value, but the slider keeps the raw 0.996, as neither
    // later call gets through.
    EXPECT_EQ(slider->Value(), 0.996f);
}

TEST_F(LoadingBarTest, HidingResetsAndShowingTakesProgressAgain) {
    LoadingBar bar(slider, label);
    // Completing first matters: a finished bar ignores progress, so the 25% at the end proves that
    // hiding and showing made it accept steps again.
    bar.SetProgress(1.0f);
    bar.HideSlider();
    EXPECT_FALSE(slider->gameObject().ActiveSelf());
    EXPECT_FALSE(label->gameObject().ActiveSelf());
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(label->GetText(), "0%");
    bar.ShowSlider();
    EXPECT_TRUE(slider->gameObject().ActiveSelf());
    EXPECT_TRUE(label->gameObject().ActiveSelf());
    bar.SetProgress(0.25f);
    EXPECT_EQ(label->GetText(), "25%");
}

TEST_F(LoadingBarTest, WorksWithoutALabel) {
    LoadingBar bar(slider, nullptr);
    bar.SetProgress(0.75f);
    EXPECT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(LoadingBar::CalculateProgress(1.5f), 1.0f);
}

TEST(SceneLoadProgressTest, PassesOnlyForwardStepsAndCompletesAtTheHeldProgress) {
    SceneLoadProgress progress;
    EXPECT_FALSE(progress.Next(0.0f).has_value());
    // Progress is measured against the held 0.9, so 0.45 gives 0.5. The fallback of -1 makes an
    // empty result fail the comparison.
    EXPECT_FLOAT_EQ(progress.Next(0.45f).value_or(-1), 0.5f);
    EXPECT_FALSE(progress.Next(0.45f).has_value());
    EXPECT_FALSE(progress.Next(0.3f).has_value());
    EXPECT_FLOAT_EQ(progress.Next(0.9f).value_or(-1), 1.0f);
    // Completion is handed out again on each call and is not recorded, which is why the last
    // progress below is still 0.5.
    EXPECT_FLOAT_EQ(progress.Next(0.9f).value_or(-1), 1.0f);
    EXPECT_FLOAT_EQ(progress.LastProgress(), 0.5f);
}

// The result is the smaller of the engine's progress and 0.9 times the preparation clamped to
// 0..1: for 0.45 and 0.2 that is min(0.45, 0.18) = 0.18.
TEST(SceneLoadProgressTest, WorkTheLoadWaitsForHoldsItShortOfTheHeldProgressUntilDone) {
    struct Case {
        float engine;
        float preparation;
        float shown;
    };
    const Case cases[] = {
        {0.45f, 1.0f, 0.45f},  // nothing to wait for: the engine's progress
        {0.45f, 0.2f, 0.18f},  // the slower of the two
        {0.9f, 0.5f, 0.45f},   // loaded, but the mesh is half built: not yet complete
        {0.9f, 0.999f, 0.9f * 0.999f},
        {0.9f, 1.0f, 0.9f},  // both done: complete
        {0.9f, 1.5f, 0.9f},  // a value out of range is taken as its bound
        {0.9f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SceneLoadProgress::WithPreparation(c.engine, c.preparation), c.shown)
            << c.engine << " with " << c.preparation;
    }
    SceneLoadProgress progress;
    // The fallback of 2 makes a missing step fail too, since it is not below 1.
    EXPECT_LT(progress.Next(SceneLoadProgress::WithPreparation(0.9f, 0.999f)).value_or(2), 1.0f);
    EXPECT_FLOAT_EQ(progress.Next(SceneLoadProgress::WithPreparation(0.9f, 1.0f)).value_or(-1), 1.0f);
}

}  // namespace
}  // namespace orc::game
