/*
 * Checks the list and grid layouts, and a scrolling list built from a layout, a mask, a scroll
 * area and a scrollbar. The layout tests compare computed rectangles after a rebuild or a frame.
 * The scrolling tests feed made-up pointer and wheel input to the event system, run frames, and
 * read the result from the content's position, the row found under a point and the list of pressed
 * rows. Canvas y grows upwards, so the content's anchored y grows as the list scrolls down.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroups.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace orc {
namespace {

using testing_ui::ExpectRectNear;
using testing_ui::UiTest;

class LayoutGroupTest : public UiTest {};

TEST_F(LayoutGroupTest, ListLayoutStacksShownChildrenAndFitsThem) {
    GameObject& list = CreateUiObject(canvasObject, "List");
    list.GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {500, 0});  // top left corner
    auto* layout = list.AddComponent<ListLayout>();
    layout->SetSpacing(10);
    layout->SetPadding({5, 5, 20, 20});
    layout->SetFitContent(true);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform& row = CreateImage(list, "Row" + std::to_string(i)).Rect();
        // The width of 999 must not survive: the layout sets rows to 500 less 5 on either side,
        // which is 490, and keeps their heights of 100, 150 and 200.
        row.SetSizeDelta({999, 100.0f + 50.0f * static_cast<float>(i)});
        rows.push_back(&row);
    }
    rows[1]->gameObject().SetActive(false);  // an unused row takes no room
    layout->Rebuild();
    // Top padding, first row, one gap, third row, bottom padding: 350 in all, with neither height
    // nor gap for the hidden row.
    EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->SizeDelta().y, 20 + 100 + 10 + 200 + 20);
    ExpectRectNear(*rows[0]->CanvasRect(), {{5, 1920 - 120}, {495, 1900}});
    ExpectRectNear(*rows[2]->CanvasRect(), {{5, 1920 - 330}, {495, 1920 - 130}});

    // Rows arranged every frame: showing the hidden one pushes the last one down.
    rows[1]->gameObject().SetActive(true);
    // No explicit rebuild here: the frame itself has to lay the rows out again. The last row moves
    // down by 160, the shown row's 150 plus one more gap.
    frames.Frames(1);
    ExpectRectNear(*rows[2]->CanvasRect(), {{5, 1920 - 490}, {495, 1920 - 290}});
}

TEST_F(LayoutGroupTest, GridLayoutFillsRowsFromTheUpperLeft) {
    GameObject& grid = CreateUiObject(canvasObject, "Grid");
    grid.GetComponent<RectTransform>()->Place({0, 1}, {0, 0}, {350, 0});
    auto* layout = grid.AddComponent<GridLayout>();
    layout->SetCellSize({100, 80});
    layout->SetSpacing({10, 5});
    layout->SetFitContent(true);
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 5; ++i)
        tiles.push_back(&CreateImage(grid, "Tile").Rect());
    EXPECT_EQ(layout->EffectiveColumns(), 3);  // 3 x 100 + 2 x 10 fit in 350
    layout->Rebuild();
    ExpectRectNear(*tiles[2]->CanvasRect(), {{220, 1840}, {320, 1920}});
    // The fourth tile starts the second row, whose top is 1920 - 80 - 5 = 1835. Two rows and one
    // gap make the height of 165.
    ExpectRectNear(*tiles[3]->CanvasRect(), {{0, 1755}, {100, 1835}});
    EXPECT_FLOAT_EQ(grid.GetComponent<RectTransform>()->SizeDelta().y, 165);
}

// A 400x300 view at (100, 100) over a list of ten 100-unit rows, each a button.
class ScrollListTest : public UiTest {
protected:
    ScrollListTest() {
        Image& view = ImageAt(canvasObject, "View", {100, 100}, {400, 300});
        view.gameObject().AddComponent<RectMask>();
        scroll = view.gameObject().AddComponent<ScrollRect>();
        GameObject& contentObject = CreateUiObject(view.gameObject(), "Content");
        content = contentObject.GetComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        // With anchors and pivot on the top edge, extra height extends downwards, and an anchored
        // y of 0 means the list is at its start.
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto* layout = contentObject.AddComponent<ListLayout>();
        layout->SetFitContent(true);
        for (int i = 0; i < 10; ++i) {
            Button& row = CreateButton(contentObject, "Row" + std::to_string(i));
            row.TargetGraphic()->Rect().SetSizeDelta({0, 100});
            // The index is captured by value so that each row reports its own number. The
            // connections are members declared after the list they write to, so they are destroyed
            // before it.
            rowClicks.emplace_back(row.OnClick().AddListener([this, i] { pressed.push_back(i); }));
        }
        // Rows must be laid out before the scroll area refreshes, since the content's height of
        // 1000 comes from this call.
        layout->Rebuild();
        scroll->SetContent(content);

        GameObject& barObject = CreateUiObject(canvasObject, "Bar");
        bar = barObject.AddComponent<Scrollbar>();
        bar->SetDirection(ControlDirection::BottomToTop);
        scroll->SetVerticalScrollbar(bar);
        scroll->Refresh();

        // Input comes from the test's own samples, and the world picker finds nothing, so only
        // interface elements can receive a press.
        events.SetPointerSource([this] { return pointers; });
        events.SetWorldPicker([](Vec2) { return std::nullopt; });
    }
    GameObject* Top(Vec2 p) {
        auto hits = RaycastUI(world, p);
        return hits.empty() ? nullptr : hits.front().object;
    }
    // Replaces the sample list with one mouse sample and runs one frame on it; the two flags mark
    // the press and the release.
    void Frame(Vec2 p, bool down, bool up) {
        pointers = {{PointerEventData::kMousePointer, p, down, up}};
        frames.Frames(1);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Scrollbar* bar = nullptr;
    EventSystem& events = world.System<EventSystem>();
    std::vector<PointerSample> pointers;
    std::vector<int> pressed;
    std::vector<ScopedConnection> rowClicks;
};

TEST_F(ScrollListTest, StartsAtTheTopAndScrollsByPositionOrScrollbar) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_EQ(Top({300, 350})->Name(), "Row0");
    EXPECT_EQ(Top({300, 450}), nullptr);  // above the view: clipped
    // The view shows 300 of 1000 units, which gives the bar its 0.3.
    EXPECT_FLOAT_EQ(bar->Size(), 0.3f);
    EXPECT_FLOAT_EQ(bar->Value(), 1);

    scroll->SetVerticalNormalizedPosition(0);  // the bottom
    EXPECT_EQ(Top({300, 150})->Name(), "Row9");
    EXPECT_FLOAT_EQ(bar->Value(), 0);

    bar->SetValue(0.5f);  // the middle: 350 of 700 hidden units scrolled
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    // The point is 25 below the view's top edge at 400, so with 350 scrolled it lies 375 into the
    // content, inside Row3.
    EXPECT_EQ(Top({300, 375})->Name(), "Row3");

    // Out-of-range positions and drifting content are pulled back to the edges.
    content->SetAnchoredPosition({0, -500});
    scroll->Refresh();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(ScrollListTest, DraggingScrollsInsteadOfPressingARow) {
    Frame({300, 350}, true, false);
    Frame({300, 400}, false, false);
    // The release lies above the view, yet the drag still counts in full: 550 - 350 = 200 units,
    // two rows.
    Frame({300, 550}, false, true);
    EXPECT_TRUE(pressed.empty());
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3f);
    EXPECT_EQ(Top({300, 350})->Name(), "Row2");

    // Press and release at one point make a click, and it lands on the row scrolled there, not on
    // the one that was there first.
    Frame({300, 350}, true, false);
    Frame({300, 350}, false, true);
    EXPECT_EQ(pressed, (std::vector<int>{2}));
}

TEST_F(ScrollListTest, TheWheelOverTheListTurnsItANotchAtATimeUpToItsEnds) {
    scroll->SetScrollSensitivity(100);
    // Over a row: the row's list scrolls; a notch towards the user shows what lies further down.
    EXPECT_TRUE(events.Scroll({300, 350}, {0, -2}));
    EXPECT_NEAR(content->AnchoredPosition().y, 200, 1e-3f);
    EXPECT_EQ(Top({300, 350})->Name(), "Row2");
    EXPECT_TRUE(events.Scroll({300, 350}, {0, 1}));
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
    // Never past the ends.
    EXPECT_TRUE(events.Scroll({300, 350}, {0, -50}));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    EXPECT_TRUE(events.Scroll({300, 350}, {0, 50}));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // Beside the list nothing scrolls, and the frame's wheel reaches the list under the mouse.
    EXPECT_FALSE(events.Scroll({50, 50}, {0, -1}));
    // The source gives the wheel movement first and the mouse position second, the reverse of the
    // arguments to Scroll.
    events.SetWheelSource([] { return std::pair{Vec2{0, -1}, Vec2{300, 200}}; });
    frames.Frames(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
    EXPECT_TRUE(pressed.empty()) << "turning the wheel presses nothing";
}

}  // namespace
}  // namespace orc
