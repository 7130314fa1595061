#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrameDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"

namespace orc {
namespace {

using testing_ui::UiTest;

class Building : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& data) override {
        ++taps;
        point = *data.worldPosition;
    }
    int taps = 0;
    Vec3 point{};
};

// The real path: input state, main camera ray, physics scene.
class SceneTapTest : public UiTest {
protected:
    SceneTapTest() {
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag(Camera::kMainCameraTag);
        cameraObject.transform().SetPosition({0, 0, -10});
        camera = cameraObject.AddComponent<Camera>();

        GameObject& house = world.CreateObject("House");
        house.AddComponent<BoxCollider>(Vec3{2, 2, 2});
        building = house.AddComponent<Building>();
        world.System<EventSystem>();
    }

    Vec2 OnScreen(Vec3 p) {
        const Vec3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }

    ScopedInput input;
    InputFrameDriver driver{world, *input};
    Camera* camera = nullptr;
    Building* building = nullptr;
};

TEST_F(SceneTapTest, FingersAndTheMouseTapObjectsUnlessTheInterfaceIsInTheWay) {
    const Vec2 house = OnScreen({0, 0, 0});
    driver.Tap(house);
    EXPECT_EQ(building->taps, 1);
    EXPECT_NEAR(building->point.z, -1, 1e-4f);  // the near face of the box
    driver.Click(house);
    EXPECT_EQ(building->taps, 2);
    driver.Tap(OnScreen({5, 0, 0}));  // beside it
    EXPECT_EQ(building->taps, 2);

    Button& hud = ButtonAt(canvasObject, "Hud", house - Vec2{50, 50}, {100, 100});
    int presses = 0;
    ScopedConnection pressed = hud.OnClick().AddListener([&] { ++presses; });
    driver.Tap(house);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(building->taps, 2);

    // While the finger rests on the button, game code asking sees the interface.
    driver.Frame([&](InputState& in) { in.TouchDown(3, house); });
    EXPECT_TRUE(world.System<EventSystem>().IsPointerOverGameObject());
    EXPECT_TRUE(world.System<EventSystem>().IsPressOnInterface(3));
    driver.Frame([&](InputState& in) { in.TouchUp(3, house); });
    EXPECT_EQ(presses, 2);

    // A drag across the house is a camera pan, not a tap.
    hud.gameObject().SetActive(false);
    driver.Drag(house - Vec2{0, 40}, house + Vec2{0, 40}, 4);
    EXPECT_EQ(building->taps, 2);
}

TEST_F(SceneTapTest, WorldSpaceCanvasesAreHitWhereTheyShow) {
    GameObject& bar = CreateWorldCanvas(world, "Bar", {200, 100}, 0.01f);
    bar.transform().SetPosition({3, 0, 0});
    Image& fill = CreateImage(bar, "Fill");
    fill.Rect().Stretch();
    const auto hits = RaycastUI(world, OnScreen({3, 0, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, &fill.gameObject());
    EXPECT_TRUE(RaycastUI(world, OnScreen({4.2f, 0, 0})).empty());

    // Turned away from the camera it still covers the same place.
    bar.transform().SetEulerAngles({0, 180, 0});
    EXPECT_EQ(RaycastUI(world, OnScreen({3, 0, 0})).size(), 1u);
    // Behind the camera it is nowhere.
    bar.transform().SetPosition({0, 0, -20});
    EXPECT_TRUE(RaycastUI(world, OnScreen({0, 0, 0})).empty());
}

}  // namespace
}  // namespace orc
