#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/ui/HudBuilder.h"
#include "game/ui/InterfaceStyle.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/PopupsBuilder.h"
#include "game/ui/ResourceBarUI.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::InterfaceTest;

constexpr float kSmallestReadablePixels = 18;
constexpr float kSmallestTapPixels = 48;
// A generous average glyph width, in font sizes, for checking that one-line captions fit.
constexpr float kGlyphWidth = 0.55f;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The whole interface on the smallest portrait phone it is made for, every part showing.
class InterfaceLayoutTest : public InterfaceTest {
protected:
    void SetUp() override {
        hud = &BuildHudCanvas(world);
        popups = &BuildPopupsCanvas(world);
        driver.Frames(2);
        BottomBar::Instance()->ShowFinishLevelButton();
    }

    std::vector<Button*> ShownButtons(const GameObject& canvas) const {
        std::vector<Button*> shown;
        for (Button* button : canvas.GetComponentsInChildren<Button>()) {
            if (button->gameObject().Name() != "CloseWindowArea")
                shown.push_back(button);
        }
        return shown;
    }

    void ExpectTappableAndApart(const GameObject& canvas) {
        const UiRect screen{{0, 0}, {540, 960}};
        const std::vector<Button*> buttons = ShownButtons(canvas);
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const std::string& name = buttons[i]->gameObject().Name();
            SCOPED_TRACE(name);
            const UiRect rect = *RectTransform::Of(buttons[i]->gameObject()).ScreenRect();
            EXPECT_GE(rect.min.x, screen.min.x);
            EXPECT_GE(rect.min.y, screen.min.y);
            EXPECT_LE(rect.max.x, screen.max.x);
            EXPECT_LE(rect.max.y, screen.max.y);
            EXPECT_GE(rect.Size().x, kSmallestTapPixels);
            EXPECT_GE(rect.Size().y, kSmallestTapPixels);
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const UiRect other = *RectTransform::Of(buttons[j]->gameObject()).ScreenRect();
                EXPECT_FALSE(Overlap(rect, other)) << "overlaps " << buttons[j]->gameObject().Name();
            }
            if (const Text* caption = InterfaceWidgets::CaptionOf(*buttons[i])) {
                const float width =
                    static_cast<float>(caption->GetText().size()) * caption->FontSize() * kGlyphWidth;
                EXPECT_LE(width, caption->Rect().Size().x) << "caption \"" << caption->GetText() << "\"";
            }
        }
    }

    void ExpectReadable(const Canvas& canvas) {
        const UiDrawList list = CollectDrawList(canvas);
        int texts = 0;
        for (const UiDrawItem& item : list.items) {
            if (item.kind != UiDrawKind::Text)
                continue;
            ++texts;
            SCOPED_TRACE(item.name);
            EXPECT_GE(item.fontPixelSize, kSmallestReadablePixels);
            EXPECT_GE(item.screenRect.min.x, 0);
            EXPECT_LE(item.screenRect.max.x, 540);
        }
        EXPECT_GT(texts, 0);
    }

    ScopedScreen phone{540, 960};
    GameObject* hud = nullptr;
    GameObject* popups = nullptr;
};

TEST_F(InterfaceLayoutTest, TheHeadsUpDisplayFitsAPhoneAndEveryButtonCanBeHit) {
    EXPECT_FLOAT_EQ(hud->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    ExpectTappableAndApart(*hud);
    ExpectReadable(*hud->GetComponent<Canvas>());
    // The counters along the top stay within the screen and apart.
    std::vector<UiRect> bars;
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
    ExpectReadable(*popups->GetComponent<Canvas>());
    YesNoPopupWindow::Instance()->CloseWindow();

    message.ConfirmButtonText = "OK";
    OKPopupWindow::Instance()->ShowPopup(message);
    SettleFades();
    ExpectTappableAndApart(OKPopupWindow::Instance()->gameObject());
    ExpectReadable(*popups->GetComponent<Canvas>());
    OKPopupWindow::Instance()->CloseWindow();

    OkPopupWithImage::Instance()->ShowPopup(message, "Items/Sword");
    SettleFades();
    ExpectTappableAndApart(OkPopupWithImage::Instance()->gameObject());
    ExpectReadable(*popups->GetComponent<Canvas>());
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
