/*
 * Drives the three shared popups through showing, queueing, fading and closing, and checks which
 * message actions run. Recorded makes messages whose actions append to `ran`, so a test compares
 * that list with the answers it expects. A popup is open from the call that shows it but visible
 * only after its fade, which is why most tests call SettleFades before they tap. Checks placed
 * directly after a tap or a close, with no frames between, pin down what must happen within that
 * call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Message.h"
#include "game/ui/PopupsBuilder.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::InterfaceTest;
using testing::TapOn;

// The shared popups as the game builds them, woken by their canvas at scene start.
class PopupWindowTest : public InterfaceTest {
protected:
    void SetUp() override {
        // The frames after the build let the popups wake and hide themselves; without them a test
        // would begin in the state that AWindowOpenedBeforeItsFirstFrameStaysOpen covers.
        canvas = &BuildPopupsCanvas(world);
        driver.Frames(2);
    }

    // A message whose actions write down that they ran.
    Message Recorded(const std::string& title) {
        Message message;
        message.MessageTitle = title;
        message.MessageBody = title + " body";
        message.ConfirmButtonText = "Yes";
        message.DeclineButtonText = "Cancel";
        // The title is captured by value because the action runs long after this call has
        // returned. Title "Sell" gives "Sell confirmed" or "Sell declined" in `ran`.
        message.OnPopupConfirmAction = [this, title] { ran.push_back(title + " confirmed"); };
        message.OnPopupDeclineAction = [this, title] { ran.push_back(title + " declined"); };
        return message;
    }

    static std::string TitleOf(const YesNoPopupWindow& popup) { return popup.PopupTitleText()->GetText(); }

    GameObject* canvas = nullptr;
    std::vector<std::string> ran;
};

TEST_F(PopupWindowTest, PopupsAreWokenAtSceneStartAndWaitHiddenAndLocked) {
    // These come on top of the two frames in SetUp: waiting popups must stay hidden, not just
    // start hidden.
    driver.Frames(2);
    YesNoPopupWindow* yesNo = YesNoPopupWindow::Instance();
    OKPopupWindow* ok = OKPopupWindow::Instance();
    OkPopupWithImage* withImage = OkPopupWithImage::Instance();
    ASSERT_NE(yesNo, nullptr);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(withImage, nullptr);
    // The built popups are the instances: none was made on demand.
    EXPECT_EQ(&yesNo->transform().Parent()->gameObject(), canvas);
    EXPECT_EQ(&ok->transform().Parent()->gameObject(), canvas);
    EXPECT_EQ(&withImage->transform().Parent()->gameObject(), canvas);
    for (GameObject* window : {&yesNo->gameObject(), &ok->gameObject(), &withImage->gameObject()}) {
        SCOPED_TRACE(window->Name());
        EXPECT_FALSE(window->ActiveSelf());
        const CanvasGroup* group = window->GetComponent<CanvasGroup>();
        // The group is checked besides the active flag, so that activating the object alone would
        // neither show the window nor let it take taps.
        EXPECT_EQ(group->Alpha(), 0.0f);
        EXPECT_FALSE(group->Interactable());
        EXPECT_FALSE(group->BlocksRaycasts());
    }
}

TEST_F(PopupWindowTest, OpeningAnOpenWindowAndClosingAClosedOneChangeNothing) {
    YesNoPopupWindow& popup = *YesNoPopupWindow::Instance();
    int opened = 0, closed = 0, closeActions = 0;
    // The handlers refer to the local counters, so the connections are declared after them and are
    // destroyed first.
    ScopedConnection onOpened = popup.OnScreenOpened.Connect([&] { ++opened; });
    ScopedConnection onClosed = popup.OnScreenClosed.Connect([&] { ++closed; });

    // Closing a closed window drops the passed action instead of running it.
    popup.CloseWindow([&] { ++closeActions; });
    SettleFades();
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(closeActions, 0);

    popup.ShowWindow();
    SettleFades();
    // A second ShowWindow on an open window sends no second opened signal, so the count stays at
    // 1.
    popup.ShowWindow();
    SettleFades();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(popup.IsVisible());

    // The second call arrives when the window has already begun to close. It adds neither a closed
    // signal nor a close action, so both counts end at 1.
    popup.CloseWindow([&] { ++closeActions; });
    popup.CloseWindow([&] { ++closeActions; });
    // IsOpen turns false at once, while the object stays active until the fade is over.
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(popup.gameObject().ActiveSelf()) << "fading out";
    SettleFades();
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closeActions, 1);
}

TEST_F(PopupWindowTest, FadesRunOnTheRealTimeClockWhileTheGameIsStopped) {
    YesNoPopupWindow& popup = *YesNoPopupWindow::Instance();
    Time::SetTimeScale(0);
    // Read after the clock is stopped and compared exactly at the end, which shows that both fades
    // ran without any game time passing.
    const double gameClock = world.time().time;

    popup.ShowPopup(Recorded("Paused"));
    EXPECT_TRUE(popup.IsOpen());
    EXPECT_FALSE(popup.IsVisible()) << "fading in";
    SettleFades();
    EXPECT_TRUE(popup.IsVisible());

    popup.CloseWindow();
    SettleFades();
    EXPECT_FALSE(popup.gameObject().ActiveSelf());
    EXPECT_EQ(popup.WindowCanvasGroup()->Alpha(), 0.0f);
    EXPECT_EQ(world.time().time, gameClock);
}

TEST_F(PopupWindowTest, OpeningDuringTheFadeOutCancelsTheHide) {
    YesNoPopupWindow& popup = *YesNoPopupWindow::Instance();
    popup.ShowWindow();
    SettleFades();
    popup.CloseWindow();
    // Only a few frames and no SettleFades, so that the window is shown again while it is still
    // fading out.
    driver.Frames(3);
    popup.ShowWindow();
    SettleFades();
    // The hide begun by CloseWindow must not switch the object off later, and the lock it put on
    // the group has to be lifted again.
    EXPECT_TRUE(popup.gameObject().ActiveSelf());
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_TRUE(popup.WindowCanvasGroup()->Interactable());
}

TEST_F(PopupWindowTest, AWindowOpenedBeforeItsFirstFrameStaysOpen) {
    // A fresh run where a popup is asked for in the very frame its canvas is built.
    world.Shutdown();
    // The singletons must forget the popups of the world just shut down, so that Instance leads to
    // those built in the fresh one.
    testing::ResetWindowSingletons();
    World fresh;
    FrameDriver frames(fresh);
    BuildPopupsCanvas(fresh);
    // No frame has run yet, so the popup's own start comes after this request and must not hide
    // the window again.
    OKPopupWindow::Instance()->ShowPopup(Recorded("Early"));
    frames.Seconds(0.5);
    OKPopupWindow& popup = *OKPopupWindow::Instance();
    EXPECT_TRUE(popup.gameObject().ActiveSelf());
    EXPECT_TRUE(popup.IsVisible());
    EXPECT_EQ(popup.PopupTitleText()->GetText(), "Early");
    // And it still works: its confirm button was wired when it started.
    EXPECT_TRUE(popup.ConfirmButton()->GetButton()->Press());
    EXPECT_EQ(ran, std::vector<std::string>{"Early confirmed"});
    fresh.Shutdown();
}

// Each way of leaving a yes/no popup, with the next message waiting behind it: only the matching
// action runs, once, and the waiting message comes up at once.
TEST_F(PopupWindowTest, EachWayOfClosingRunsOnlyItsActionAndBringsUpTheNextMessage) {
    enum class Way { ConfirmButton, DeclineButton, CloseButton, TapAround };
    struct Case {
        Way way;
        std::vector<std::string> expected;
    };
    // Only the two answer buttons run an action here; the close button and a tap around the panel
    // dismiss the message without an answer.
    const std::vector<Case> cases = {
        {Way::ConfirmButton, {"First confirmed"}},
        {Way::DeclineButton, {"First declined"}},
        {Way::CloseButton, {}},
        {Way::TapAround, {}},
    };
    YesNoPopupWindow& popup = *YesNoPopupWindow::Instance();
    for (const Case& c : cases) {
        // The trace prints the position in the enum, for example 2 for the close button.
        SCOPED_TRACE(static_cast<int>(c.way));
        ran.clear();
        popup.ShowPopup(Recorded("First"));
        // The window is already showing "First", so this message waits in the queue and the count
        // below is 1.
        popup.ShowPopup(Recorded("Second"));
        SettleFades();
        ASSERT_TRUE(popup.IsVisible());
        EXPECT_EQ(TitleOf(popup), "First");
        EXPECT_EQ(popup.QueuedMessagesCount(), 1u);

        switch (c.way) {
            case Way::ConfirmButton:
                ASSERT_TRUE(TapOn(world, *popup.ConfirmButton()->GetButton()));
                break;
            case Way::DeclineButton:
                ASSERT_TRUE(TapOn(world, *popup.DeclineButton()->GetButton()));
                break;
            case Way::CloseButton:
                ASSERT_TRUE(TapOn(world, *popup.CloseButton()));
                break;
            case Way::TapAround:
                // The dimmed corner of the screen, outside the panel.
                world.System<EventSystem>().Tap({20, 20});
                break;
        }
        // No frames run between the tap and these checks: the next message has to be in place when
        // the tap returns, and the window must not close in between.
        EXPECT_EQ(ran, c.expected);
        EXPECT_TRUE(popup.IsOpen());
        EXPECT_EQ(TitleOf(popup), "Second");
        EXPECT_EQ(popup.QueuedMessagesCount(), 0u);

        // The first message's actions are gone; the second's are in place.
        ran.clear();
        SettleFades();
        // With the queue empty this really closes the window, which leaves it hidden for the next
        // case.
        popup.DeclineAndCloseWindow();
        EXPECT_EQ(ran, std::vector<std::string>{"Second declined"});
        SettleFades();
        EXPECT_FALSE(popup.gameObject().ActiveSelf());
    }
}

TEST_F(PopupWindowTest, ActionsAreForgottenOnceUsedAndAClosingPopupTakesNoTaps) {
    YesNoPopupWindow& popup = *YesNoPopupWindow::Instance();
    popup.ShowPopup(Recorded("Sell"));
    SettleFades();
    Button& confirm = *popup.ConfirmButton()->GetButton();
    // Nothing is queued, so this tap starts the fade out on which the following checks rely.
    ASSERT_TRUE(TapOn(world, confirm));
    EXPECT_EQ(ran, std::vector<std::string>{"Sell confirmed"});

    // Fading out: locked, so a second tap (and a pressed button) does nothing.
    ASSERT_TRUE(TapOn(world, confirm));
    // Press reports false on a locked button, whereas the tap above still counts as landing on it.
    EXPECT_FALSE(confirm.Press());
    // Calling the methods directly goes round the locked button, so this shows that the popup
    // itself will not run an action twice.
    popup.ConfirmAndCloseWindow();
    popup.DeclineAndCloseWindow();
    EXPECT_EQ(ran, std::vector<std::string>{"Sell confirmed"});

    // A message closed by its close button leaves nothing behind either.
    SettleFades();
    ran.clear();
    popup.ShowPopup(Recorded("Leave"));
    SettleFades();
    ASSERT_TRUE(TapOn(world, *popup.CloseButton()));
    // The close button ran no action, and the message's confirm action must not be left for a
    // later call to find.
    popup.ConfirmAndCloseWindow();
    EXPECT_TRUE(ran.empty());
}

TEST_F(PopupWindowTest, ClosingAnAcknowledgementAnyWayConfirmsIt) {
    OKPopupWindow& popup = *OKPopupWindow::Instance();
    for (const bool tapAround : {true, false}) {
        SCOPED_TRACE(tapAround ? "tap around" : "close button");
        ran.clear();
        popup.ShowPopup(Recorded("Upgraded"));
        SettleFades();
        if (tapAround)
            world.System<EventSystem>().Tap({20, 20});
        else
            ASSERT_TRUE(TapOn(world, *popup.CloseButton()));
        // Here both ways of dismissing count as the confirmation, unlike in the yes/no popup,
        // where they run nothing.
        EXPECT_EQ(ran, std::vector<std::string>{"Upgraded confirmed"});
        SettleFades();
        EXPECT_FALSE(popup.gameObject().ActiveSelf());
    }
}

TEST_F(PopupWindowTest, APopupWithAPictureShowsEachQueuedMessageWithItsOwnPicture) {
    OkPopupWithImage& popup = *OkPopupWithImage::Instance();
    popup.ShowPopup(Recorded("Sword"), "Items/Sword");
    // The picture has to wait in the queue with its message; if it were applied now, "Sword" would
    // appear with the archer's picture.
    popup.ShowPopup(Recorded("Archer card"), "Cards/Archer");
    SettleFades();
    EXPECT_EQ(popup.PopupTitleText()->GetText(), "Sword");
    EXPECT_EQ(popup.PopupImage()->Sprite(), "Items/Sword");

    ASSERT_TRUE(TapOn(world, *popup.ConfirmButton()->GetButton()));
    // Read straight after the tap, so title and picture must change together within it.
    EXPECT_EQ(popup.PopupTitleText()->GetText(), "Archer card");
    EXPECT_EQ(popup.PopupImage()->Sprite(), "Cards/Archer");
    EXPECT_EQ(popup.ConfirmButton()->Label()->GetText(), "Yes");
}

TEST_F(PopupWindowTest, AddedConfirmationActionsRunInOrder) {
    Message message = Recorded("Buy");
    // Recorded has already set a confirm action. The added one joins it and runs second, so
    // "analytics" comes last.
    message.AddConfirmationAction([this] { ran.push_back("analytics"); });
    YesNoPopupWindow::Instance()->ShowPopup(message);
    SettleFades();
    ASSERT_TRUE(TapOn(world, *YesNoPopupWindow::Instance()->ConfirmButton()->GetButton()));
    EXPECT_EQ(ran, (std::vector<std::string>{"Buy confirmed", "analytics"}));
}

TEST_F(PopupWindowTest, ShowingAPopupPutsItInFrontOfTheOthers) {
    // Both windows are open at once from here on; each popup has its own queue, so neither message
    // waits for the other.
    OKPopupWindow::Instance()->ShowPopup(Recorded("Behind"));
    YesNoPopupWindow::Instance()->ShowPopup(Recorded("Front"));
    SettleFades();
    // The sibling with the higher index lies in front.
    EXPECT_GT(YesNoPopupWindow::Instance()->transform().SiblingIndex(),
              OKPopupWindow::Instance()->transform().SiblingIndex());
    // The tap lands on the popup in front.
    ASSERT_TRUE(TapOn(world, *YesNoPopupWindow::Instance()->ConfirmButton()->GetButton()));
    // A single entry also shows that the popup behind received nothing from the tap.
    EXPECT_EQ(ran, std::vector<std::string>{"Front confirmed"});
}

}  // namespace
}  // namespace orc::game
