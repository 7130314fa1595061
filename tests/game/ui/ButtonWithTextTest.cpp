/*
 * Taps and presses a labelled button to check when it reacts, what it answers and how its label
 * behaves. The fixture builds one button on a canvas and counts its presses through a connected
 * handler, which the label and handler test relies on. The test of the conditions removes that
 * button and builds a new one for each case, so that taps reach only the button under test.
 * Presses arrive in two ways: as a tap on the screen, or as a direct call on the button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Constants.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/InterfaceWidgets.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::InterfaceTest;
using testing::TapOn;

// One button on a canvas, built as the windows build theirs.
class ButtonWithTextTest : public InterfaceTest {
protected:
    ButtonWithTextTest() {
        world.Build([&] {
            GameObject& canvas = CreateCanvas(world, "Canvas");
            button = &InterfaceWidgets::CreateButtonWithText(canvas, "Upgrade", "PopupButton", "Upgrade",
                                                             {{0.5f, 0.5f}, {0, 0}, {380, 140}});
        });
        // The connection is kept in a member so that it lasts for the whole test. The member is
        // declared after the counter and is therefore destroyed before it.
        pressedHandler = button->OnClickAction.Connect([this] { ++presses; });
        driver.Frames(1);
    }

    ButtonWithText* button = nullptr;
    int presses = 0;
    ScopedConnection pressedHandler;
};

TEST_F(ButtonWithTextTest, ADisabledButtonIsDimmedAndDeafWhateverItsConditionsSay) {
    // The conditions are listed in the order they are registered, which matters because only the
    // last one decides.
    struct Case {
        const char* name;
        bool state;
        std::vector<bool> conditions;
        bool active;
    };
    const std::vector<Case> cases = {
        {"enabled, no condition", true, {}, true},
        {"enabled, condition agrees", true, {true}, true},
        {"enabled, condition refuses", true, {false}, false},
        {"disabled, condition agrees", false, {true}, false},
        {"disabled, no condition", false, {}, false},
        {"the last condition counts", true, {false, true}, true},
        {"the last condition counts, refusing", true, {true, false}, false},
    };
    // Each case gets a canvas of its own, alone on screen.
    world.Destroy(button->transform().Parent()->gameObject());
    driver.Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Build([&] {
            GameObject& canvas = CreateCanvas(world, std::string("Canvas ") + c.name);
            button = &InterfaceWidgets::CreateButtonWithText(canvas, "Buy", "PopupButton", "Buy",
                                                             {{0.5f, 0.5f}, {0, 0}, {380, 140}});
        });
        int pressed = 0;
        ScopedConnection onPressed = button->OnClickAction.Connect([&] { ++pressed; });
        for (const bool answer : c.conditions)
            button->RegisterButtonActivityFunc([answer] { return answer; });
        driver.Frames(1);

        // The button is active only if the state passed in is true and the last condition, if
        // there is one, agrees. With {false, true} it is active, with {true, false} it is not, and
        // with no condition the state alone decides.
        button->RefreshButtonState(c.state);
        EXPECT_EQ(button->Group().Interactable(), c.active);
        EXPECT_FLOAT_EQ(button->Group().Alpha(),
                        c.active ? Constants::ENABLED_GROUP_ALPHA : Constants::DISABLED_GROUP_ALPHA);
        // TapOn reports that the tap reached the button, not that the button acted on it, so it is
        // true for a disabled button too.
        ASSERT_TRUE(TapOn(world, *button->GetButton()));
        EXPECT_EQ(button->GetButton()->Press(), c.active);
        // An active button has been pressed twice by now, once by the tap and once by Press(); a
        // disabled one ignored both.
        EXPECT_EQ(pressed, c.active ? 2 : 0);
        world.Destroy(button->transform().Parent()->gameObject());
        driver.Frames(1);
    }
}

TEST_F(ButtonWithTextTest, APressRunsTheActionsThenAnswersWithTheLastCondition) {
    std::vector<std::string> order;
    ScopedConnection onAction = button->OnClickAction.Connect([&] { order.push_back("action"); });
    // With no validation registered there is no answer to give, so the result is empty and not
    // false.
    EXPECT_EQ(button->OnClick(), std::nullopt);

    button->OnClickActionWithValidation.Add([&] {
        order.push_back("first check");
        return false;
    });
    button->OnClickActionWithValidation.Add([&] {
        order.push_back("second check");
        return true;
    });
    // Drops the entry left by the first OnClick call, so that the order below belongs to the
    // second call alone.
    order.clear();
    // The first check returns false, yet the second still runs and its true is the answer: a
    // refusal does not cut the list short.
    EXPECT_EQ(button->OnClick(), std::optional<bool>(true));
    EXPECT_EQ(order, (std::vector<std::string>{"action", "first check", "second check"}));
}

TEST_F(ButtonWithTextTest, TheButtonHasExactlyOneHandlerAndItsLabelIsItsOwn) {
    // A second handler on the inner button would make one tap count as two presses.
    EXPECT_EQ(button->GetButton()->OnClick().ListenerCount(), 1u);
    ASSERT_TRUE(TapOn(world, *button->GetButton()));
    EXPECT_EQ(presses, 1);

    EXPECT_TRUE(button->CompareTexts("Upgrade"));
    button->SetButtonText("Max level");
    EXPECT_TRUE(button->CompareTexts("Max level"));
    EXPECT_FALSE(button->CompareTexts("Upgrade"));

    // Hiding the label leaves the button in place and working.
    button->SetButtonTextVisibilityState(false);
    EXPECT_FALSE(button->Label()->Enabled());
    EXPECT_TRUE(button->gameObject().ActiveInHierarchy());
    ASSERT_TRUE(TapOn(world, *button->GetButton()));
    EXPECT_EQ(presses, 2);

    button->ChangeInteractableState(false);
    EXPECT_FALSE(button->IsInteractable());
    // The tap still reaches the button, but the count stays at 2 because it is no longer
    // interactable.
    ASSERT_TRUE(TapOn(world, *button->GetButton()));
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace orc::game
