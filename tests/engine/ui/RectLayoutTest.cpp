#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/camera/Screen.h"
#include "engine/ui/CanvasScaler.h"

namespace orc {
namespace {

using testing_ui::ExpectRectNear;
using testing_ui::UiTest;

class RectLayoutTest : public UiTest {
protected:
    // A 200x100 badge 20 units in from the top right corner, as the resource bars sit.
    RectTransform& TopRightBadge() {
        RectTransform& rect = CreateImage(canvasObject, "Badge").Rect();
        rect.Place({1, 1}, {-20, -20}, {200, 100});
        return rect;
    }
    // The whole reference layout, centred.
    RectTransform& ReferenceFrame() {
        RectTransform& rect = CreateImage(canvasObject, "Frame").Rect();
        rect.Place({0.5f, 0.5f}, {0, 0}, {1080, 1920});
        return rect;
    }
};

TEST_F(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    RectTransform& bottomHalf = *CreateUiObject(canvasObject, "BottomHalf").GetComponent<RectTransform>();
    bottomHalf.SetAnchors({0, 0}, {1, 0.5f});
    bottomHalf.SetSizeDelta({-20, 0});
    ExpectRectNear(*bottomHalf.CanvasRect(), {{10, 0}, {1070, 960}});
    ExpectRectNear(bottomHalf.LocalRect(), {{-530, -480}, {530, 480}});

    // A child placed in its parent's upper left corner, then moved by its anchored position.
    RectTransform& icon = CreateImage(bottomHalf.gameObject(), "Icon").Rect();
    icon.SetAnchors({0, 1}, {0, 1});
    icon.SetPivot({0, 1});
    icon.SetSizeDelta({50, 40});
    icon.SetAnchoredPosition({5, -5});
    ExpectRectNear(*icon.CanvasRect(), {{15, 915}, {65, 955}});

    // Scaling the parent about its pivot (the middle) carries the child along.
    bottomHalf.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(*bottomHalf.CanvasRect(), {{275, 240}, {805, 720}});
    ExpectRectNear(*icon.CanvasRect(), {{277.5f, 697.5f}, {302.5f, 717.5f}});

    // Under no canvas there is no canvas rectangle.
    GameObject& loose = world.CreateObject("Loose");
    EXPECT_FALSE(RectTransform::Of(loose).CanvasRect().has_value());
    EXPECT_FALSE(RectTransform::Of(loose).ScreenRect().has_value());
}

TEST_F(RectLayoutTest, AHalfSizePhoneShowsTheReferenceLayoutAtHalfScale) {
    ScopedScreen screen(540, 960);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(canvas.Size(), (Vec2{1080, 1920}));
    RectTransform& badge = TopRightBadge();
    ExpectRectNear(*badge.CanvasRect(), {{860, 1800}, {1060, 1900}});
    ExpectRectNear(*badge.ScreenRect(), {{430, 900}, {530, 950}});
    // Screen points map back into the element's own units (from its pivot, the upper right).
    const Vec2 local = *badge.ScreenToLocalPoint({480, 925});
    EXPECT_NEAR(local.x, -100, 1e-3f);
    EXPECT_NEAR(local.y, -50, 1e-3f);
}

TEST_F(RectLayoutTest, AWideScreenMatchesTheHeightSoTheLayoutFits) {
    ScopedScreen screen(1920, 1080);
    const float scale = 1080.0f / 1920.0f;
    EXPECT_FLOAT_EQ(canvasObject.GetComponent<CanvasScaler>()->EffectiveMatch({1920, 1080}), 1);
    EXPECT_NEAR(canvas.ScaleFactor(), scale, 1e-6f);
    EXPECT_NEAR(canvas.Size().y, 1920, 1e-3f);
    EXPECT_NEAR(canvas.Size().x, 1920 / scale, 1e-2f);
    // The reference layout is shown whole: full height, centred.
    ExpectRectNear(*ReferenceFrame().ScreenRect(), {{960 - 303.75f, 0}, {960 + 303.75f, 1080}}, 1e-2f);
    // Corner elements stay in the screen's corners.
    ExpectRectNear(*TopRightBadge().ScreenRect(),
                   {{1920 - 220 * scale, 1080 - 120 * scale}, {1920 - 20 * scale, 1080 - 20 * scale}}, 1e-2f);
}

TEST_F(RectLayoutTest, ATallScreenMatchesTheWidth) {
    ScopedScreen screen(1080, 2400);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_EQ(canvas.Size(), (Vec2{1080, 2400}));
    ExpectRectNear(*ReferenceFrame().ScreenRect(), {{0, 240}, {1080, 2160}});
}

TEST_F(RectLayoutTest, ScalerModesAndBadSettings) {
    auto* scaler = canvasObject.GetComponent<CanvasScaler>();
    ScopedScreen screen(1920, 1080);
    scaler->SetMatchMode(ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0);
    EXPECT_NEAR(canvas.ScaleFactor(), 1920.0f / 1080.0f, 1e-5f);
    scaler->SetMatchWidthOrHeight(0.5f);  // half way in log space: exactly 1 here
    EXPECT_NEAR(canvas.ScaleFactor(), 1, 1e-5f);

    scaler->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    scaler->SetConstantScaleFactor(2);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);

    ScopedLogCapture log;
    scaler->SetReferenceResolution({0, 1920});
    scaler->SetConstantScaleFactor(-1);
    EXPECT_EQ(scaler->ReferenceResolution(), CanvasScaler::kDefaultReferenceResolution);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2);
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(CanvasScaler().ScaleFactorFor({0, 0}), 1);

    // Without a scaler a canvas unit is a pixel.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1);
    EXPECT_EQ(canvas.Size(), (Vec2{1920, 1080}));
}

}  // namespace
}  // namespace orc
