#pragma once

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace orc::testing_ui {

// A world with one screen-space canvas on the default 1080x1920 screen, where canvas units
// are pixels.
class UiTest : public ::testing::Test {
protected:
    UiTest() : canvasObject(CreateCanvas(world, "Canvas")), canvas(*canvasObject.GetComponent<Canvas>()) {}

    // An image of `size` whose lower left corner is at `lowerLeft` of its parent's rectangle.
    Image& ImageAt(GameObject& parent, std::string name, Vec2 lowerLeft, Vec2 size) {
        Image& image = CreateImage(parent, std::move(name));
        image.Rect().SetAnchors({0, 0}, {0, 0});
        image.Rect().SetPivot({0, 0});
        image.Rect().SetAnchoredPosition(lowerLeft);
        image.Rect().SetSizeDelta(size);
        return image;
    }
    Button& ButtonAt(GameObject& parent, std::string name, Vec2 lowerLeft, Vec2 size) {
        Image& image = ImageAt(parent, std::move(name), lowerLeft, size);
        auto* button = image.gameObject().AddComponent<Button>();
        button->SetTargetGraphic(&image);
        return *button;
    }

    World world;
    FrameDriver frames{world};
    GameObject& canvasObject;
    Canvas& canvas;
};

inline void ExpectRectNear(const UiRect& actual, const UiRect& expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, eps);
    EXPECT_NEAR(actual.min.y, expected.min.y, eps);
    EXPECT_NEAR(actual.max.x, expected.max.x, eps);
    EXPECT_NEAR(actual.max.y, expected.max.y, eps);
}

}  // namespace orc::testing_ui
