#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace orc {
namespace {

using testing_ui::UiTest;

class TapCounter : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& data) override {
        ++taps;
        lastHit = data.hitObject.Get();
        lastPoint = data.worldPosition.value_or(Vec3{});
    }
    int taps = 0;
    GameObject* lastHit = nullptr;
    Vec3 lastPoint{};
};

// Pointers are fed frame by frame; the 3D scene is one building covering the whole screen
// (a stand-in for the camera ray and physics, tested separately).
class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        building.AddComponent<TapCounter>();
        GameObject& roof = world.CreateObject("Roof", &building.transform());
        events.SetPointerSource([this] { return pointers; });
        events.SetWorldPicker([this, &roof](Vec2 p) -> std::optional<WorldPick> {
            if (!worldUnderPointer)
                return std::nullopt;
            return WorldPick{&roof, {p.x, 0, p.y}};
        });
    }

    int BuildingTaps() { return building.GetComponent<TapCounter>()->taps; }

    void Down(Vec2 p, int id = PointerEventData::kMousePointer) { Frame({{id, p, true, false}}); }
    void Hold(Vec2 p, int id = PointerEventData::kMousePointer) { Frame({{id, p, false, false}}); }
    void Up(Vec2 p, int id = PointerEventData::kMousePointer) { Frame({{id, p, false, true}}); }
    void TapAt(Vec2 p) {
        Down(p);
        Up(p);
    }
    void Frame(std::vector<PointerSample> samples) {
        pointers = std::move(samples);
        frames.Frames(1);
        pointers.clear();
    }

    EventSystem& events = world.System<EventSystem>();
    GameObject& building = world.CreateObject("Building");
    bool worldUnderPointer = true;
    std::vector<PointerSample> pointers;
};

TEST_F(EventSystemTest, ATapOnAButtonPressesItAndNeverReachesTheWorld) {
    Button& button = ButtonAt(canvasObject, "Shop", {100, 100}, {200, 100});
    int presses = 0;
    ScopedConnection pressed = button.OnClick().AddListener([&] { ++presses; });

    TapAt({150, 150});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(BuildingTaps(), 0);

    // Beside the button the tap goes to the building under the pointer.
    TapAt({500, 500});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(BuildingTaps(), 1);
    EXPECT_EQ(building.GetComponent<TapCounter>()->lastHit->Name(), "Roof");
    EXPECT_FLOAT_EQ(building.GetComponent<TapCounter>()->lastPoint.z, 500);

    // A disabled button does nothing and still shields the building.
    button.SetInteractable(false);
    TapAt({150, 150});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(BuildingTaps(), 1);

    // A label on the button passes the tap to the button.
    button.SetInteractable(true);
    CreateText(button.gameObject(), "Label", "Shop").Rect().Stretch();
    TapAt({150, 150});
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(BuildingTaps(), 1);
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockLetsTheTapThrough) {
    GameObject& window = CreateUiObject(canvasObject, "Window");
    window.GetComponent<RectTransform>()->Stretch();
    auto* group = window.AddComponent<CanvasGroup>();
    Button& close = ButtonAt(window, "CloseArea", {0, 0}, {1080, 1920});
    int closes = 0;
    ScopedConnection closed = close.OnClick().AddListener([&] { ++closes; });

    group->SetInteractable(false);  // locked: does not react...
    TapAt({300, 300});
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(BuildingTaps(), 0);  // ...but still blocks while it blocks raycasts

    group->SetBlocksRaycasts(false);
    EXPECT_FALSE(events.RaycastUI({300, 300}).size() > 0);
    TapAt({300, 300});
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(BuildingTaps(), 1);

    // A hidden window catches nothing.
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    window.SetActive(false);
    TapAt({300, 300});
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(BuildingTaps(), 2);
}

TEST_F(EventSystemTest, TheTopmostSiblingGetsThePress) {
    Button& back = ButtonAt(canvasObject, "Back", {0, 0}, {400, 400});
    Button& front = ButtonAt(canvasObject, "Front", {200, 200}, {400, 400});
    int backPresses = 0, frontPresses = 0;
    ScopedConnection backPressed = back.OnClick().AddListener([&] { ++backPresses; });
    ScopedConnection frontPressed = front.OnClick().AddListener([&] { ++frontPresses; });
    TapAt({300, 300});
    EXPECT_EQ(frontPresses, 1);
    EXPECT_EQ(backPresses, 0);
    back.transform().SetAsLastSibling();
    TapAt({300, 300});
    EXPECT_EQ(backPresses, 1);
    EXPECT_EQ(frontPresses, 1);
}

TEST_F(EventSystemTest, ATapNeedsPressAndReleaseOnTheSameHandler) {
    Button& a = ButtonAt(canvasObject, "A", {0, 0}, {100, 100});
    Button& b = ButtonAt(canvasObject, "B", {200, 0}, {100, 100});
    int pressesA = 0, pressesB = 0;
    ScopedConnection pressedA = a.OnClick().AddListener([&] { ++pressesA; });
    ScopedConnection pressedB = b.OnClick().AddListener([&] { ++pressesB; });

    Down({50, 50});
    EXPECT_TRUE(a.IsPressed());
    Hold({250, 50});
    Up({250, 50});
    EXPECT_FALSE(a.IsPressed());
    EXPECT_EQ(pressesA + pressesB, 0);

    // Sliding off a button and releasing over the world taps nothing at all.
    Down({50, 50});
    Up({600, 600});
    EXPECT_EQ(pressesA, 0);
    EXPECT_EQ(BuildingTaps(), 0);

    // Wobbling on the button is still a tap.
    Down({50, 50});
    Hold({70, 60});
    Up({70, 60});
    EXPECT_EQ(pressesA, 1);

    // A finger the system takes away taps nothing.
    Down({50, 50});
    Frame({{PointerEventData::kMousePointer, {50, 50}, false, true, true}});
    EXPECT_EQ(pressesA, 1);
    // Nor does a pointer that vanishes mid-press.
    Down({50, 50});
    Frame({});
    EXPECT_EQ(events.PressedPointerCount(), 0);
    EXPECT_FALSE(a.IsPressed());
    EXPECT_EQ(pressesA, 1);
}

TEST_F(EventSystemTest, WorldTapsSurviveNeitherPansNorPinchesNorReleasesOverTheInterface) {
    ButtonAt(canvasObject, "Hud", {0, 0}, {1080, 200});

    Down({500, 1000});
    Hold({500, 1030});  // a camera pan
    Up({500, 1030});
    EXPECT_EQ(BuildingTaps(), 0);

    // A popup that opens under the finger takes the release.
    Image& popup = ImageAt(canvasObject, "Popup", {400, 900}, {200, 200});
    popup.gameObject().SetActive(false);
    Down({500, 1000});
    popup.gameObject().SetActive(true);
    Up({500, 1000});
    EXPECT_EQ(BuildingTaps(), 0);
    popup.gameObject().SetActive(false);

    Frame({{1, {500, 1000}, true, false}});
    Frame({{1, {500, 1000}, false, false}, {2, {700, 1000}, true, false}});
    Frame({{1, {500, 1000}, false, true}, {2, {700, 1000}, false, true}});
    EXPECT_EQ(BuildingTaps(), 0);

    Down({500, 1000});
    Hold({505, 1003});
    Up({505, 1003});
    EXPECT_EQ(BuildingTaps(), 1);

    // Nothing under the pointer: nothing happens.
    worldUnderPointer = false;
    TapAt({500, 1000});
    EXPECT_EQ(BuildingTaps(), 1);
}

TEST_F(EventSystemTest, AnswersWhetherThePointerIsOverTheInterface) {
    Image& panel = ImageAt(canvasObject, "Panel", {0, 0}, {100, 100});
    pointers = {{PointerEventData::kMousePointer, {50, 50}}};
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_TRUE(events.IsPointerOverGameObject(PointerEventData::kMousePointer));
    EXPECT_FALSE(events.IsPointerOverGameObject(3));
    pointers = {{PointerEventData::kMousePointer, {150, 50}}};
    EXPECT_FALSE(events.IsPointerOverGameObject());
    panel.SetRaycastTarget(false);
    pointers = {{PointerEventData::kMousePointer, {50, 50}}};
    EXPECT_FALSE(events.IsPointerOverGameObject());
    pointers.clear();
    EXPECT_FALSE(events.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DraggingASliderSetsItsValue) {
    GameObject& sliderObject = CreateUiObject(canvasObject, "Volume");
    RectTransform& track = *sliderObject.GetComponent<RectTransform>();
    track.SetAnchors({0, 0}, {0, 0});
    track.SetPivot({0, 0});
    track.SetAnchoredPosition({100, 100});
    track.SetSizeDelta({400, 40});
    sliderObject.AddComponent<Image>();
    auto* slider = sliderObject.AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);

    Down({200, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);  // pressing jumps to the point
    Hold({400, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);
    Hold({900, 120});  // beyond the end: clamped
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    Up({900, 120});
    EXPECT_EQ(BuildingTaps(), 0);

    slider->SetInteractable(false);
    Down({100, 120});
    Up({100, 120});
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
}

// The handle slides inside its parent, not along the whole bar, and its centre follows the finger.
TEST_F(EventSystemTest, DraggingAScrollbarPutsTheHandleUnderThePointer) {
    Image& barImage = ImageAt(canvasObject, "Bar", {100, 100}, {40, 400});
    GameObject& bar = barImage.gameObject();
    GameObject& slidingArea = CreateUiObject(bar, "SlidingArea");
    RectTransform& area = *slidingArea.GetComponent<RectTransform>();
    area.SetAnchors({0, 0}, {0, 0});
    area.SetPivot({0, 0});
    area.SetAnchoredPosition({0, 50});
    area.SetSizeDelta({40, 300});  // screen y 150..450
    RectTransform& handle = CreateImage(slidingArea, "Handle").Rect();
    auto* scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar->SetDirection(ControlDirection::BottomToTop);
    scrollbar->SetHandleRect(&handle);
    scrollbar->SetSize(0.25f);
    std::vector<float> heard;
    ScopedConnection scrolled = scrollbar->OnValueChanged().AddListener([&](float v) { heard.push_back(v); });

    Down({120, 300});  // the middle of the sliding area
    EXPECT_FLOAT_EQ(scrollbar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().y, 0.375f);
    EXPECT_FLOAT_EQ(handle.AnchorMax().y, 0.625f);
    Hold({120, 225});  // a quarter up the area: the handle's centre there
    EXPECT_NEAR(scrollbar->Value(), 1.0f / 6, 1e-5f);
    Hold({120, 900});  // beyond the top: clamped
    EXPECT_FLOAT_EQ(scrollbar->Value(), 1);
    Up({120, 900});
    EXPECT_EQ(BuildingTaps(), 0);
    ASSERT_EQ(heard.size(), 3u);

    // A handle as long as the bar leaves nothing to scroll; a switched-off bar ignores the finger.
    scrollbar->SetSize(1);
    Down({120, 200});
    Up({120, 200});
    EXPECT_FLOAT_EQ(scrollbar->Value(), 1);
    scrollbar->SetSize(0.25f);
    scrollbar->SetInteractable(false);
    Down({120, 200});
    Up({120, 200});
    EXPECT_FLOAT_EQ(scrollbar->Value(), 1);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(EventSystemTest, ScriptTapsBehaveLikeThePlayers) {
    Button& button = ButtonAt(canvasObject, "Bot", {0, 0}, {100, 100});
    int presses = 0;
    ScopedConnection pressed = button.OnClick().AddListener([&] { ++presses; });
    events.Tap({50, 50});
    EXPECT_EQ(presses, 1);
    events.Tap({500, 500});
    EXPECT_EQ(BuildingTaps(), 1);
    button.gameObject().SetActive(false);
    events.Tap({50, 50});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(BuildingTaps(), 2);
}

}  // namespace
}  // namespace orc
