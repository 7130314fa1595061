/*
 * Checks the flat list of draw items that a canvas hands to a renderer: which elements appear, in
 * what order, and with what colour, rectangle, sprite and clip. Each case builds a small interface
 * under the fixture's canvas, collects the list and reads items by index, so the order of creation
 * decides which index is which. The last case collects one list per root canvas instead.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UiDrawList.h"

namespace orc {
namespace {

using testing_ui::ExpectRectNear;
using testing_ui::UiTest;

class DrawListTest : public UiTest {
protected:
    // The picture ids 1 and 2 are what the cases look for to tell that a name was resolved to its
    // sprite.
    DrawListTest() {
        world.System<SpriteRegistry>().Register({"Panel", 1, {64, 64}, Color::White()});
        world.System<SpriteRegistry>().Register({"Gold", 2, {32, 32}, Color::White()});
    }
    std::vector<std::string> Names(const UiDrawList& list) {
        std::vector<std::string> names;
        for (const auto& item : list.items)
            names.push_back(item.name);
        return names;
    }
};

TEST_F(DrawListTest, ListsVisibleElementsInDrawOrderWithWhatTheRendererNeeds) {
    GameObject& window = CreateUiObject(canvasObject, "Window");
    window.GetComponent<RectTransform>()->Stretch();
    auto* windowGroup = window.AddComponent<CanvasGroup>();
    windowGroup->SetAlpha(0.5f);
    Image& panel = ImageAt(window, "Panel", {100, 200}, {300, 400});
    panel.SetSprite("Panel");
    panel.SetColor({1, 0.5f, 0.5f, 0.8f});
    Text& price = CreateText(panel.gameObject(), "Price", "120 <sprite name=\"Gold\">");
    // An inset of 10 on each side turns the panel's (100, 200) to (400, 600) into (110, 210) to
    // (390, 590).
    price.Rect().Stretch(10);
    price.SetFontSize(40);
    Image& ring = ImageAt(window, "Ring", {0, 0}, {50, 50});
    ring.SetType(ImageType::Filled);
    ring.SetFillAmount(0.25f);
    // Given out of range on purpose: the list reports 2, which is 6 modulo 4, where clamping to
    // the highest of four origins would give 3.
    ring.SetFillOrigin(6);

    const UiDrawList list = CollectDrawList(canvas);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Panel", "Price", "Ring"}));
    const UiDrawItem& p = list.items[0];
    EXPECT_EQ(p.kind, UiDrawKind::Image);
    EXPECT_EQ(p.sprite.pictureId, 1);
    ExpectRectNear(p.screenRect, {{100, 200}, {400, 600}});
    EXPECT_FLOAT_EQ(p.color.a, 0.4f);  // its own alpha times the window's
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);

    const UiDrawItem& t = list.items[1];
    EXPECT_EQ(t.kind, UiDrawKind::Text);
    ExpectRectNear(t.screenRect, {{110, 210}, {390, 590}});
    // Stops the test here if the count is wrong, since the lines below index both runs: the text
    // before the tag and the icon.
    ASSERT_EQ(t.runs.size(), 2u);
    EXPECT_EQ(t.runs[0].run.text, "120 ");
    EXPECT_EQ(t.runs[1].icon.pictureId, 2);
    EXPECT_FLOAT_EQ(t.fontPixelSize, 40);
    EXPECT_FLOAT_EQ(t.color.a, 0.5f);

    const UiDrawItem& r = list.items[2];
    EXPECT_EQ(r.imageType, ImageType::Filled);
    EXPECT_FLOAT_EQ(r.fillAmount, 0.25f);
    EXPECT_EQ(r.fillOrigin, 2);
    EXPECT_EQ(r.sprite.pictureId, SpriteInfo::kNoPicture);

    // A window faded out, or hidden, draws nothing.
    windowGroup->SetAlpha(0);
    EXPECT_TRUE(CollectDrawList(canvas).items.empty());
    windowGroup->SetAlpha(1);
    // Hiding the panel also removes Price, which is its child, so Ring is left alone.
    panel.gameObject().SetActive(false);
    EXPECT_EQ(Names(CollectDrawList(canvas)), (std::vector<std::string>{"Ring"}));
}

TEST_F(DrawListTest, DisabledButtonsAreTintedAndOverridesShown) {
    Button& button = ButtonAt(canvasObject, "Buy", {0, 0}, {100, 100});
    button.TargetImage()->SetOverrideSprite("Panel");
    button.SetInteractable(false);
    // Copied, not bound by reference, because the list is a temporary that is gone after this
    // statement.
    const UiDrawItem item = CollectDrawList(canvas).items.at(0);
    EXPECT_EQ(item.color, button.Colors().disabled);
    EXPECT_EQ(item.sprite.name, "Panel");
}

TEST_F(DrawListTest, UnknownSpritesDrawAPlaceholderAndAreReportedOnce) {
    ScopedLogCapture log;
    ImageAt(canvasObject, "Boss", {0, 0}, {10, 10}).SetSprite("OrcKing");
    EXPECT_TRUE(CollectDrawList(canvas).items.at(0).sprite.IsPlaceholder());
    // The second collection meets the same unknown name and must not add another warning.
    CollectDrawList(canvas);
    EXPECT_EQ(log->Count(LogLevel::Warning, "OrcKing"), 1);
}

TEST_F(DrawListTest, MasksClipAndHideWhatIsScrolledAway) {
    Image& viewport = ImageAt(canvasObject, "Viewport", {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    ImageAt(viewport.gameObject(), "Visible", {0, 150}, {200, 100});
    // Starts at y 300, wholly above the mask's top edge at 200, so it is dropped. Visible spans
    // 150 to 250, so it stays in the list and carries the mask's rectangle as its clip.
    ImageAt(viewport.gameObject(), "Gone", {0, 300}, {200, 100});
    const UiDrawList list = CollectDrawList(canvas);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Viewport", "Visible"}));
    ASSERT_TRUE(list.items[1].screenClip.has_value());
    ExpectRectNear(*list.items[1].screenClip, {{0, 0}, {200, 200}});
}

TEST_F(DrawListTest, CanvasesComeBottomToTopAndWorldCanvasesGiveWorldCorners) {
    CreateCanvas(world, "Popups", 5);
    GameObject& unit = world.CreateObject("Unit");
    unit.transform().SetPosition({10, 0, 20});
    // At 0.01 units per pixel, 200 by 20 becomes 2 by 0.2 in the world. Centred on (10, 2, 20),
    // that gives x from 9 to 11 and y from 1.9 to 2.1.
    GameObject& bar = CreateWorldCanvas(world, "HealthBar", {200, 20}, 0.01f, &unit);
    bar.transform().SetLocalPosition({0, 2, 0});
    Image& fill = CreateImage(bar, "Fill");
    fill.Rect().Stretch();

    const auto lists = CollectDrawLists(world);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].name, "HealthBar");
    EXPECT_EQ(lists[1].name, "Canvas");
    EXPECT_EQ(lists[2].name, "Popups");
    const UiDrawItem& item = lists[0].items.at(0);
    const Vec3 lowerLeft = item.worldCorners[0];
    const Vec3 upperRight = item.worldCorners[2];
    EXPECT_NEAR(lowerLeft.x, 9, 1e-4f);
    EXPECT_NEAR(lowerLeft.y, 1.9f, 1e-4f);
    EXPECT_NEAR(upperRight.x, 11, 1e-4f);
    EXPECT_NEAR(upperRight.y, 2.1f, 1e-4f);
    EXPECT_NEAR(upperRight.z, 20, 1e-4f);
}

}  // namespace
}  // namespace orc
