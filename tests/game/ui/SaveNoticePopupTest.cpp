/*
 * Checks how posted save notices and failed saves reach the player through the shared OK popup.
 * Notices are posted or provoked, a frame lets them be picked up, and the test then reads the
 * popup's text and confirms it. Further frames prove that nothing comes up twice.
 */
#include "game/ui/SaveNoticePopup.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/persistence/SaveNotices.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/PopupsBuilder.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::InterfaceTest;

class SaveNoticePopupTest : public InterfaceTest {
protected:
    void SetUp() override {
        // Notices are held outside the fixture, so leftovers are drained before each test and
        // again after it.
        SaveNotices::TakeAll();
        BuildPopupsCanvas(world);
        driver.Frames(2);
    }
    void TearDown() override { SaveNotices::TakeAll(); }

    OKPopupWindow& Popup() { return *OKPopupWindow::Instance(); }
    std::string Body() { return Popup().PopupBodyText()->GetText(); }
};

TEST_F(SaveNoticePopupTest, EachNoticeIsShownOnceInTheOkPopup) {
    SaveNotices::Post("first");
    SaveNotices::Post("second");
    // One frame takes up both notices: the first is shown and the second is queued.
    driver.Frames(1);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Popup().PopupTitleText()->GetText(), SaveNoticePopup::kTitle);
    EXPECT_EQ(Body(), "first");
    EXPECT_EQ(Popup().QueuedMessagesCount(), 1u);
    Popup().ConfirmAndCloseWindow();
    EXPECT_EQ(Body(), "second");
    Popup().ConfirmAndCloseWindow();
    driver.Frames(5);
    EXPECT_FALSE(Popup().IsOpen());
}

TEST_F(SaveNoticePopupTest, ASaveThatFailsIsShownOnceForTheWholeRunOfFailures) {
    // A store whose file cannot be reached saves nothing, and says so.
    ScopedPreferenceStore unreachable(PreferenceStore::Open("/nonexistent-folder/for/sure/prefs.sqlite3"));
    // The failure must be on record before the frame below, or there would be nothing to show.
    ASSERT_FALSE(unreachable->SaveFailure().empty());
    driver.Frames(1);
    ASSERT_TRUE(Popup().IsOpen());
    EXPECT_EQ(Body(), SaveNoticePopup::kSaveFailedText);
    Popup().ConfirmAndCloseWindow();
    // Many frames pass while the store still cannot save, and the popup has to stay closed
    // throughout.
    driver.Frames(30);
    EXPECT_FALSE(Popup().IsOpen()) << "the player is not nagged on every retry";
}

}  // namespace
}  // namespace orc::game
