/*
 * Checks which interface element a screen point reaches and how overlapping elements are ordered.
 * The tests lay out images on the fixture's canvas, cast a point through RaycastUI and compare the
 * topmost hit, taken by Top, with the expected object. Several then change the scene in place and
 * cast the same point again, so later expectations rest on the state left by earlier lines.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiRaycast.h"

namespace orc {
namespace {

using testing_ui::UiTest;

class RaycastTest : public UiTest {
protected:
    // Hits come topmost first, so the front one is what a tap would reach; null stands for a miss.
    GameObject* Top(Vec2 p) {
        auto hits = RaycastUI(world, p);
        return hits.empty() ? nullptr : hits.front().object;
    }
};

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    Image& back = ImageAt(canvasObject, "Back", {100, 100}, {400, 400});
    Image& front = ImageAt(canvasObject, "Front", {300, 300}, {400, 400});
    Image& label = ImageAt(back.gameObject(), "Label", {0, 0}, {50, 50});
    // Back spans 100 to 500 on both axes, Front 300 to 700 and Label 100 to 150, so (150, 150) is
    // the label's very corner and still counts as inside.
    EXPECT_EQ(Top({350, 350}), &front.gameObject());
    EXPECT_EQ(Top({150, 150}), &label.gameObject());
    EXPECT_EQ(Top({200, 200}), &back.gameObject());
    EXPECT_EQ(Top({50, 50}), nullptr);

    // Bringing a window to the front of its siblings makes it win the overlap.
    back.transform().SetAsLastSibling();
    EXPECT_EQ(Top({350, 350}), &back.gameObject());
    const auto hits = RaycastUI(world, {350, 350});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].object, &front.gameObject());
}

TEST_F(RaycastTest, SkipsWhatCannotCatchATap) {
    Image& back = ImageAt(canvasObject, "Back", {0, 0}, {500, 500});
    Image& front = ImageAt(canvasObject, "Front", {0, 0}, {500, 500});
    const Vec2 p{250, 250};
    ASSERT_EQ(Top(p), &front.gameObject());

    // Each switch is restored before the next is tried, so a single cause explains why Back is
    // reached.
    front.SetRaycastTarget(false);
    EXPECT_EQ(Top(p), &back.gameObject());
    front.SetRaycastTarget(true);

    front.SetEnabled(false);
    EXPECT_EQ(Top(p), &back.gameObject());
    front.SetEnabled(true);

    front.gameObject().SetActive(false);
    EXPECT_EQ(Top(p), &back.gameObject());
    front.gameObject().SetActive(true);

    // A locked window group lets touches through to what lies below.
    auto* group = front.gameObject().AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Top(p), &back.gameObject());
    group->SetBlocksRaycasts(true);

    // A fully transparent click-catcher still catches.
    front.SetColor(Color::Clear());
    group->SetAlpha(0);
    EXPECT_EQ(Top(p), &front.gameObject());

    back.gameObject().SetActive(false);
    front.gameObject().SetActive(false);
    EXPECT_TRUE(RaycastUI(world, p).empty());
}

TEST_F(RaycastTest, HigherSortOrderCanvasWinsWhateverTheSceneOrder) {
    GameObject& popups = CreateCanvas(world, "Popups", 10);
    Image& popup = ImageAt(popups, "Popup", {0, 0}, {500, 500});
    Image& hud = ImageAt(canvasObject, "Hud", {0, 0}, {500, 500});
    EXPECT_EQ(Top({10, 10}), &popup.gameObject());
    // Below the other canvas's order, the popup loses although its canvas was created later.
    popups.GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(Top({10, 10}), &hud.gameObject());
    canvas.SetEnabled(false);
    EXPECT_EQ(Top({10, 10}), &popup.gameObject());
}

TEST_F(RaycastTest, MasksClipTheTappableArea) {
    Image& viewport = ImageAt(canvasObject, "Viewport", {100, 100}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    viewport.SetRaycastTarget(false);
    // A row scrolled half out of view.
    Image& row = ImageAt(viewport.gameObject(), "Row", {0, 150}, {200, 100});
    // The row spans y 250 to 350 but the viewport ends at 300, so 280 hits and 320 is cut off.
    EXPECT_EQ(Top({150, 280}), &row.gameObject());
    EXPECT_EQ(Top({150, 320}), nullptr);
}

TEST_F(RaycastTest, ScaledElementsAreHitWhereTheyAreDrawn) {
    Image& icon = ImageAt(canvasObject, "Icon", {100, 100}, {100, 100});
    icon.Rect().SetPivot({0.5f, 0.5f});
    icon.Rect().SetAnchoredPosition({150, 150});  // centred on (150, 150)
    EXPECT_EQ(Top({195, 150}), &icon.gameObject());
    // Halving about the centred pivot shrinks the span from 100..200 to 125..175, leaving 195
    // outside and 170 inside.
    icon.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(Top({195, 150}), nullptr);
    EXPECT_EQ(Top({170, 150}), &icon.gameObject());
}

}  // namespace
}  // namespace orc
