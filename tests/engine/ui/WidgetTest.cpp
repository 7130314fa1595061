/*
 * Checks the state rules of single widgets: images, buttons, sliders, scrollbars and the registry
 * that turns sprite names into pictures. The tests call setters directly, without pointer input,
 * and read back the stored value, the shown tint or sprite, or the anchors of the attached fill
 * and handle. Listeners write to local counters or lists, which reveal both how often and with
 * what value a widget reported. Steps within a test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"

namespace orc {
namespace {

using testing_ui::UiTest;

class WidgetTest : public UiTest {};

TEST_F(WidgetTest, OverrideSpriteReplacesThePictureUntilCleared) {
    Image& image = CreateImage(canvasObject, "Difficulty", "ButtonBlue");
    image.SetOverrideSprite("ButtonSelected");
    // The override only covers the base sprite, which stays stored and comes back once the
    // override is cleared.
    EXPECT_EQ(image.ShownSprite(), "ButtonSelected");
    EXPECT_EQ(image.Sprite(), "ButtonBlue");
    image.ClearOverrideSprite();
    EXPECT_EQ(image.ShownSprite(), "ButtonBlue");

    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0);
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0);
}

TEST_F(WidgetTest, ButtonPressRunsListenersOnlyWhenShownAndInteractable) {
    Button& button = CreateButton(canvasObject, "Build");
    int presses = 0;
    ScopedConnection pressed = button.OnClick().AddListener([&] { ++presses; });
    // Adding 10 here and 1 above makes the total of 11 show that both listeners ran exactly once.
    ScopedConnection pressedTen = button.OnClick().AddListener([&] { presses += 10; });
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(presses, 11);

    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    button.SetInteractable(true);

    // The group sits on the canvas object, the button's parent, so the lock has to reach the
    // button through the hierarchy.
    auto* group = canvasObject.AddComponent<CanvasGroup>();
    group->SetInteractable(false);  // a locked window
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(button.Press());
    group->SetInteractable(true);

    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Press());
    button.gameObject().SetActive(true);
    // Still 11: none of the refused presses reached a listener.
    EXPECT_EQ(presses, 11);

    // Re-wiring a button leaves exactly the new handler.
    button.OnClick().RemoveAllListeners();
    ScopedConnection replaced = button.OnClick().AddListener([&] { presses = -1; });
    EXPECT_EQ(button.OnClick().ListenerCount(), 1u);
    button.Press();
    EXPECT_EQ(presses, -1);
}

TEST_F(WidgetTest, ButtonTintShowsItsState) {
    Button& button = CreateButton(canvasObject, "Buy");
    EXPECT_EQ(button.StateTint(), button.Colors().normal);
    button.SetPressedState(true);
    EXPECT_EQ(button.StateTint(), button.Colors().pressed);
    // The button is still marked as pressed here, so disabled takes precedence over pressed.
    button.SetInteractable(false);
    EXPECT_EQ(button.StateTint(), button.Colors().disabled);
    // Without a transition the state no longer matters: the tint is white even though the button
    // is disabled and pressed.
    button.SetTransition(SelectionTransition::None);
    EXPECT_EQ(button.StateTint(), Color::White());
}

TEST_F(WidgetTest, SliderClampsRoundsAndReportsRealChanges) {
    auto* slider = CreateUiObject(canvasObject, "Volume").AddComponent<Slider>();
    std::vector<float> heard;
    ScopedConnection moved = slider->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });

    slider->SetRange(0, 10);
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetValue(10);  // no change, no call
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.5f);  // halves go to the even neighbour
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    // Sets 7 silently, so it must be absent from the heard values; the NaN after it is ignored and
    // leaves 7 in place.
    slider->SetValueWithoutNotify(7);
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 7);
    // Clamped and rounded results are reported, not the raw input: 12 is heard as 10, -3 as 0, 2.5
    // as 2 and 3.6 as 4.
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 2, 4}));

    // Narrowing the range pulls the value in and says so.
    slider->SetMaxValue(5);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    EXPECT_FLOAT_EQ(heard.back(), 5);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
    // An empty range has no width to divide by, so the normalized value is defined as 0.
    slider->SetRange(3, 3);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(WidgetTest, SliderFillAndHandleFollowTheValue) {
    GameObject& sliderObject = CreateUiObject(canvasObject, "Progress");
    auto* slider = sliderObject.AddComponent<Slider>();
    RectTransform& fill = CreateImage(sliderObject, "Fill").Rect();
    fill.SetAnchors({0, 0}, {1, 1});
    RectTransform& handle = CreateImage(sliderObject, "Handle").Rect();
    slider->SetFillRect(&fill);
    slider->SetHandleRect(&handle);
    slider->SetValue(0.25f);
    EXPECT_EQ(fill.AnchorMin(), (Vec2{0, 0}));
    // Only the upper anchor along the slider's axis follows the value; the other axis keeps the
    // full stretch set above.
    EXPECT_EQ(fill.AnchorMax(), (Vec2{0.25f, 1}));
    // Both handle anchors meet at the value, so the handle marks a point and not a span.
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.AnchorMax().x, 0.25f);

    slider->SetDirection(ControlDirection::TopToBottom);
    // The fill now grows down from the top edge, covering 1 - 0.25 = 0.75 up to 1.
    EXPECT_FLOAT_EQ(fill.AnchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().y, 1);
}

TEST_F(WidgetTest, ScrollbarKeepsItsValueInRangeAndPlacesItsHandle) {
    GameObject& bar = CreateUiObject(canvasObject, "Scrollbar");
    auto* scrollbar = bar.AddComponent<Scrollbar>();
    RectTransform& handle = CreateImage(bar, "Handle").Rect();
    scrollbar->SetHandleRect(&handle);
    scrollbar->SetDirection(ControlDirection::BottomToTop);
    scrollbar->SetSize(0.25f);
    scrollbar->SetValue(1);  // the top of a list
    // The handle's start runs over the track left free by its size: 1 x (1 - 0.25) = 0.75, so at
    // full value it ends exactly at 1.
    EXPECT_FLOAT_EQ(handle.AnchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(handle.AnchorMax().y, 1);
    scrollbar->SetValue(2);
    EXPECT_FLOAT_EQ(scrollbar->Value(), 1);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearer to 0.5 than to 0.
    scrollbar->SetNumberOfSteps(3);
    scrollbar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(scrollbar->Value(), 0.5f);
    scrollbar->SetSize(3);
    EXPECT_FLOAT_EQ(scrollbar->Size(), 1);
}

TEST(SpriteRegistry, ResolvesNamesAndReportsAMissingOneOnce) {
    World world;
    SpriteRegistry& sprites = world.System<SpriteRegistry>();
    sprites.Register({"Gold", 7, {64, 64}, Color::Rgb(255, 215, 0)});
    EXPECT_EQ(sprites.Resolve("Gold").pictureId, 7);
    EXPECT_EQ(sprites.Resolve("").pictureId, SpriteInfo::kNoPicture);

    // Capturing starts here, so the warning counts below cover only the calls that follow.
    ScopedLogCapture log;
    const SpriteInfo missing = sprites.Resolve("Dragon");
    EXPECT_TRUE(missing.IsPlaceholder());
    EXPECT_EQ(missing.name, "Dragon");
    EXPECT_EQ(missing.colorHint, SpriteRegistry::kPlaceholderColor);
    // Asking again for the same missing name must not add a second warning, or a label drawn
    // repeatedly would flood the log.
    sprites.Resolve("Dragon");
    EXPECT_EQ(log->Count(LogLevel::Warning, "Dragon"), 1);

    sprites.Register({"", 3, {}, {}});
    EXPECT_EQ(log->Count(LogLevel::Warning, "needs a name"), 1);
    // Gold is the only entry: neither the placeholder nor the nameless sprite was stored.
    EXPECT_EQ(sprites.Count(), 1u);
}

}  // namespace
}  // namespace orc
