/*
 * Checks how cameras are looked up in a world and how the global screen settings are guarded.
 * Lookup of the main camera depends on tag, enabled state and activation, whereas the full list is
 * sorted by depth. The screen test changes global values through a scoped object, then confirms
 * that the defaults return.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/World.h"

namespace orc {
namespace {

// The tag doubles as the object's name. The camera is enabled from the start, so it counts in
// lookups at once.
Camera* AddCamera(World& world, const char* tag, float depth = 0) {
    GameObject& o = world.CreateObject(tag);
    o.SetTag(tag);
    auto* camera = o.AddComponent<Camera>();
    camera->SetDepth(depth);
    return camera;
}

TEST(CameraLookup, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* ui = AddCamera(world, "Untagged", 5);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = AddCamera(world, "MainCamera", 0);
    // The lower depth would draw this camera earlier, yet the first one still wins: depth plays no
    // part in choosing the main camera.
    Camera* second = AddCamera(world, "MainCamera", -1);
    EXPECT_EQ(Camera::Main(), first);
    EXPECT_EQ(Camera::Main(world), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);  // re-enabled cameras queue up behind the others
    EXPECT_EQ(Camera::Main(), second);
    // Deactivating the object removes its camera from the lookup just as disabling the component
    // does.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), first);
    world.Destroy(first->gameObject());
    EXPECT_EQ(Camera::Main(), nullptr);  // on its way out already
    world.Step(0.016);
    EXPECT_EQ(Camera::Main(), nullptr);
    // A tag given later counts.
    ui->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), ui);
}

TEST(CameraLookup, AllCamerasComeInDrawingOrder) {
    World world;
    Camera* ui = AddCamera(world, "UI", 1);
    Camera* main = AddCamera(world, "MainCamera", -1);
    Camera* overlay = AddCamera(world, "Overlay", 1);
    // Lower depth comes first; ui and overlay share depth 1 and keep the order in which they were
    // added.
    EXPECT_EQ(Camera::AllCameras(world), (std::vector<Camera*>{main, ui, overlay}));
    overlay->SetEnabled(false);
    EXPECT_EQ(Camera::AllCameras(world), (std::vector<Camera*>{main, ui}));
}

TEST(Screen, RefusesUnusableSizesAndRestoresAfterScope) {
    ScopedLogCapture log;
    {
        ScopedScreen phone(720, 1280, 320);
        EXPECT_EQ(Screen::Width(), 720);
        EXPECT_EQ(Screen::Height(), 1280);
        EXPECT_FLOAT_EQ(Screen::Dpi(), 320);
        Screen::SetResolution(0, 1280);
        Screen::SetResolution(720, -5);
        Screen::SetDpi(0);
        EXPECT_EQ(Screen::Width(), 720);
        EXPECT_EQ(Screen::Height(), 1280);
        EXPECT_FLOAT_EQ(Screen::Dpi(), 320);
        // One warning for each of the three refused calls; a refused size leaves both width and
        // height as they were.
        EXPECT_EQ(log->Count(LogLevel::Warning), 3);
        EXPECT_TRUE(log->Contains("Screen size 0 x 1280 is not usable"));
    }
    EXPECT_EQ(Screen::Width(), Screen::kDefaultWidth);
    EXPECT_EQ(Screen::Height(), Screen::kDefaultHeight);
    EXPECT_FLOAT_EQ(Screen::Dpi(), Screen::kDefaultDpi);
}

}  // namespace
}  // namespace orc
