/*
 * Lays out the built HUD and popup canvases on a 540 by 960 screen and measures the rectangles
 * that result. SetUp builds both canvases, and each test passes one of them, or one popup, to the
 * shared checks for buttons and drawn texts. The popups share one canvas, so they are shown in
 * turn: each is settled before it is measured, and closed before the next one opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/PopupsBuilder.h"
#include "game/ui/ResourceBarUI.h"
#include "tests/game/ui/LayoutChecks.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::ExpectTappableAndApart;
using testing::ExpectTextsReadableOnScreen;
using testing::InterfaceTest;
using testing::Overlap;

// The whole interface on the smallest portrait phone it is made for, every part showing.
class InterfaceLayoutTest : public InterfaceTest {
protected:
    void SetUp() override {
        hud = &BuildHudCanvas(world);
        popups = &BuildPopupsCanvas(world);
        driver.Frames(2);
        // Asked for by hand so that this button is measured along with the rest of the bar.
        BottomBar::Instance()->ShowFinishLevelButton();
    }

    // Being a member, it takes effect before SetUp builds the canvases. Its size equals
    // kPhoneScreen, the default bounds of the checks.
    ScopedScreen phone{540, 960};
    GameObject* hud = nullptr;
    GameObject* popups = nullptr;
};

TEST_F(InterfaceLayoutTest, TheHeadsUpDisplayFitsAPhoneAndEveryButtonCanBeHit) {
    // At this scale the 48 pixel tap limit means 96 canvas units.
    EXPECT_FLOAT_EQ(hud->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    ExpectTappableAndApart(*hud);
    // The count must be above zero, or the check would pass on a canvas that draws no text.
    EXPECT_GT(ExpectTextsReadableOnScreen(*hud->GetComponent<Canvas>()), 0);
    // The counters along the top stay within the screen and apart.
    std::vector<UiRect> bars;
    // Each bar is compared with those before it, so four bars give 0 + 1 + 2 + 3 = 6 pairs.
    for (ResourceBarUI* bar : hud->GetComponentsInChildren<ResourceBarUI>()) {
        const UiRect rect = *RectTransform::Of(bar->gameObject()).ScreenRect();
        EXPECT_LE(rect.max.x, 540);
        for (const UiRect& other : bars)
            EXPECT_FALSE(Overlap(rect, other));
        bars.push_back(rect);
    }
    EXPECT_EQ(bars.size(), 4u);
}

TEST_F(InterfaceLayoutTest, EveryPopupFitsAPhoneWithItsTextsReadable) {
    Message message;
    message.MessageTitle = "Are you sure?";
    message.MessageBody = "Do you really want to buy this chest?";
    message.ConfirmButtonText = "Yes";
    message.DeclineButtonText = "Cancel";
    YesNoPopupWindow::Instance()->ShowPopup(message);
    SettleFades();
    ExpectTappableAndApart(YesNoPopupWindow::Instance()->gameObject());
    EXPECT_GT(ExpectTextsReadableOnScreen(*popups->GetComponent<Canvas>()), 0);
    // This fade out is not waited for here; the SettleFades after the next ShowPopup covers it
    // too.
    YesNoPopupWindow::Instance()->CloseWindow();

    message.ConfirmButtonText = "OK";
    OKPopupWindow::Instance()->ShowPopup(message);
    SettleFades();
    ExpectTappableAndApart(OKPopupWindow::Instance()->gameObject());
    EXPECT_GT(ExpectTextsReadableOnScreen(*popups->GetComponent<Canvas>()), 0);
    OKPopupWindow::Instance()->CloseWindow();

    OkPopupWithImage::Instance()->ShowPopup(message, "Items/Sword");
    SettleFades();
    ExpectTappableAndApart(OkPopupWithImage::Instance()->gameObject());
    EXPECT_GT(ExpectTextsReadableOnScreen(*popups->GetComponent<Canvas>()), 0);
    // Picture, body and button are stacked without overlapping.
    OkPopupWithImage& popup = *OkPopupWithImage::Instance();
    const UiRect image = *popup.PopupImage()->Rect().ScreenRect();
    const UiRect body = *popup.PopupBodyText()->Rect().ScreenRect();
    const UiRect button = *RectTransform::Of(popup.ConfirmButton()->gameObject()).ScreenRect();
    EXPECT_FALSE(Overlap(image, body));
    EXPECT_FALSE(Overlap(body, button));
}

}  // namespace
}  // namespace orc::game
