/*
 * Tests four small pieces around the camera: Billboard, MoveWithArrows, CanvasScalerRatioSetup and
 * the controller's conversion from world to interface positions. The fixture gives each test a
 * fresh World, a 1080 x 1920 screen and a scripted input. Where a component works over time, the
 * test drives frames and compares transforms. The scaler's settings and the converted positions
 * are read straight after the calls, with no frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrameDriver.h"
#include "engine/ui/CanvasScaler.h"
#include "game/camera/Billboard.h"
#include "game/camera/CanvasScalerRatioSetup.h"
#include "game/camera/MoveWithArrows.h"
#include "tests/game/camera/CameraRig.h"

namespace orc::game {
namespace {

using testing::BuildCameraRig;
using testing::CameraRig;
using testing::ExpectVecNear;

class CameraHelpersTest : public ::testing::Test {
protected:
    // CameraController keeps state at class level, which a fresh World does not clear, so it is
    // reset before each test.
    void SetUp() override { CameraController::ResetClassStateForTests(); }

    ScopedScreen screen{1080, 1920};
    ScopedInput input;
    World world;
    // Holds on to both the world and the input, so it must come after them.
    InputFrameDriver drive{world, *input};
};

TEST_F(CameraHelpersTest, ABillboardFacesTheWayTheCameraLooksWhereverItStands) {
    CameraRig rig = BuildCameraRig(world);
    GameObject& label = world.CreateObject("Health bar");
    // Well off to the side, so turning towards the camera's position would give a different
    // direction from the camera's own forward.
    label.transform().SetPosition({300, 2, 40});
    label.AddComponent<Billboard>();
    drive.Frames(1);
    ExpectVecNear(label.transform().Forward(), rig.camera->Forward(), 1e-4f);

    // Straight down, where the world's up gives no direction to keep.
    rig.CameraTransform().SetRotation(Quat::Euler(90, 30, 0));
    drive.Frames(1);
    ExpectVecNear(label.transform().Forward(), rig.camera->Forward(), 1e-4f);
    // Forward alone would leave the roll open; comparing the up vectors as well pins down the
    // whole rotation.
    ExpectVecNear(label.transform().Up(), rig.camera->Up(), 1e-4f);
    EXPECT_EQ(label.transform().Position(), Vec3(300, 2, 40));
}

TEST_F(CameraHelpersTest, ArrowKeysSlideTheObjectAHundredUnitsASecond) {
    GameObject& object = world.CreateObject("Test camera");
    object.transform().SetPosition({5, 30, 5});
    object.AddComponent<MoveWithArrows>();
    drive.Frame([](InputState& in) {
        in.KeyDown(KeyCode::RightArrow);
        in.KeyDown(KeyCode::UpArrow);
    });
    // With the key-down frame this makes 60 frames, or one second at the driver's default step.
    // Each axis covers its own 100 units, from 5 to 105, so a diagonal is not slowed down.
    drive.Frames(59);
    ExpectVecNear(object.transform().Position(), {105, 30, 105}, 1e-2f);

    drive.Frame([](InputState& in) {
        in.KeyUp(KeyCode::RightArrow);
        in.KeyUp(KeyCode::UpArrow);
        in.KeyDown(KeyCode::LeftArrow);
        in.KeyDown(KeyCode::DownArrow);
    });
    // Thirty frames in all, half a second, bring both axes back by 50 to 55.
    drive.Frames(29);
    ExpectVecNear(object.transform().Position(), {55, 30, 55}, 1e-2f);

    // Opposite keys cancel out.
    drive.Frame([](InputState& in) {
        in.KeyDown(KeyCode::RightArrow);
        in.KeyDown(KeyCode::UpArrow);
    });
    // Left and down are still held from before, so each axis now has both of its keys pressed.
    drive.Frames(10);
    ExpectVecNear(object.transform().Position(), {55, 30, 55}, 1e-2f);
}

// One screen size and the match value expected for it.
struct ScreenCase {
    int width;
    int height;
    float match;  // 0 width, 1 height
};

TEST_F(CameraHelpersTest, TheInterfaceMatchesHeightOnScreensWiderThanThePhoneLayoutAndWidthOtherwise) {
    const std::vector<ScreenCase> cases = {
        {1080, 1920, 0},                   // the layout's own shape
        {540, 960, 0},   {1080, 2340, 0},  // a tall phone
        {1536, 2048, 1},                   // a tablet
        {1920, 1080, 1},                   // a desktop window
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Lasts for one pass of the loop, so each case sees its own screen size.
        ScopedScreen sized(c.width, c.height);
        GameObject& canvas = world.CreateObject("Canvas");
        auto* scaler = canvas.AddComponent<CanvasScaler>();
        // Added after the scaler it adjusts, on the same object.
        canvas.AddComponent<CanvasScalerRatioSetup>();
        EXPECT_EQ(scaler->MatchMode(), ScreenMatchMode::MatchWidthOrHeight);
        EXPECT_EQ(scaler->MatchWidthOrHeight(), c.match);
        // The whole 1080 x 1920 layout is on screen, and fills it one way.
        const Vec2 size{static_cast<float>(c.width), static_cast<float>(c.height)};
        // On the 1536 x 2048 tablet, matching height gives 2048 / 1920 = 1.067, and the layout is
        // 1152 wide, which fits. Matching width would give 1.422 and a height of 2731, taller than
        // the screen.
        const float scale = scaler->ScaleFactorFor(size);
        EXPECT_LE(1080 * scale, size.x + 0.5f);
        EXPECT_LE(1920 * scale, size.y + 0.5f);
    }
}

TEST_F(CameraHelpersTest, AWorldPointMapsToTheInterfacePointShownAtTheSameScreenSpot) {
    CameraRig rig = BuildCameraRig(world);
    const Vec3 building{12, 0, 8};
    const Vec3 onScreen = rig.camera->WorldToScreenPoint(building);

    // Interface drawn straight onto the screen: its space is the screen.
    ExpectVecNear(rig.controller->ConvertWorldPositionToUIPosition(building), onScreen, 1e-3f);

    GameObject& uiObject = world.CreateObject("UI Camera");
    uiObject.transform().SetPosition({1000, 0, -10});
    auto* ui = uiObject.AddComponent<Camera>();
    ui->SetOrthographic(true);
    // Half of the fixture's screen height of 1920.
    ui->SetOrthographicSize(960);
    rig.controller->SetUICamera(ui);
    const Vec3 uiPoint = rig.controller->ConvertWorldPositionToUIPosition(building);
    // The converted point lies in the space of the interface camera, which stands elsewhere, so it
    // is projected back to the screen before comparing. Depth is left out, since the two cameras
    // see their points at different distances.
    const Vec3 uiOnScreen = ui->WorldToScreenPoint(uiPoint);
    EXPECT_NEAR(uiOnScreen.x, onScreen.x, 1e-2f);
    EXPECT_NEAR(uiOnScreen.y, onScreen.y, 1e-2f);
    EXPECT_EQ(rig.controller->MainCamera(), rig.camera);
    EXPECT_EQ(rig.controller->GetCameraJumpScript(), rig.jump);
}

}  // namespace
}  // namespace orc::game
