/*
 * Starts a client for each test, brings it to a quiet game scene and turns objects, buttons and
 * names into mouse clicks at screen positions. The `ClickAndSettle` overloads for buttons narrow
 * down to a position, which `Click` hands to an `SdlPointer`. The client moves only when `Frames`
 * is called, so a step that changes the screen is followed by a few frames before anything is
 * located or clicked.
 */
#include "tests/support/client/ByMouseTest.h"

#include <cstdlib>
#include <optional>

#include "app/client/DeveloperPanel.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ButtonWithText.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {

void ByMouseTest::SetUp() {
    std::string why;
    bool noDisplay = false;
    harness = ClientHarness::Start(why, noDisplay, ClientOptions());
    // Only a missing display skips the test; any other failure to start fails it.
    if (noDisplay)
        GTEST_SKIP() << why;
    ASSERT_TRUE(harness) << why;
    ASSERT_TRUE(harness->SettleInGameScene(true)) << "the game scene does not settle";
    if (DeveloperPanel* panel = harness->client().DevPanel())
        panel->SetVisible(false);
    harness->Frames(2);
}

Options ByMouseTest::ClientOptions() const {
    Options options;
    options.dev = true;
    options.window = GetParam();
    return options;
}

Vec2 ByMouseTest::OnScreen(GameObject& object) {
    const Aabb box = object.GetComponentInChildren<Collider>()->WorldBounds();
    // Aims at the middle of the box, a tenth of its height below the top: a box from 0 to 2 is hit
    // at 1.8.
    const Vec3 aim{(box.min.x + box.max.x) / 2, box.max.y - (box.max.y - box.min.y) * 0.1f,
                   (box.min.z + box.max.z) / 2};
    Vec3 s = Camera::Main(harness->world())->WorldToScreenPoint(aim);
    const float w = static_cast<float>(orc::Screen::Width()), h = static_cast<float>(orc::Screen::Height());
    // Pans when the point is behind the camera or outside the middle of the screen. At 540x960
    // that middle is x 54 to 486 and y 240 to 720. The point is projected again afterwards because
    // the camera has moved.
    if (s.z <= 0 || s.x < w * 0.1f || s.x > w * 0.9f || s.y < h * 0.25f || s.y > h * 0.75f) {
        AutoplayTaps::CenterCameraOn(harness->world(), aim);
        harness->Frames(2);
        s = Camera::Main(harness->world())->WorldToScreenPoint(aim);
    }
    return {s.x, s.y};
}

Vec2 ByMouseTest::OnScreen(const orc::Button& button) {
    return RectTransform::Of(button.gameObject()).ScreenRect()->Center();
}

void ByMouseTest::Click(Vec2 at) {
    SdlPointer(*harness).Click(at);
}

void ByMouseTest::ClickAndSettle(Vec2 at) {
    Click(at);
    // Forty frames are two thirds of a second of game time.
    harness->Frames(40);
}

void ByMouseTest::ClickDeveloperButton(const std::string& name) {
    DeveloperPanel* panel = harness->client().DevPanel();
    ASSERT_NE(panel, nullptr);
    panel->SetVisible(true);
    // The panel needs frames to be laid out before its button can be located.
    harness->Frames(2);
    const std::optional<Vec2> at = DeveloperPanelButton(*harness, name);
    ASSERT_TRUE(at.has_value()) << "the developer panel shows no \"" << name << "\" button";
    Click(*at);
    harness->Frames(2);
    panel->SetVisible(false);
}

void ByMouseTest::ClickAndSettle(const orc::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << button->gameObject().Name() << " is hidden";
    ClickAndSettle(OnScreen(*button));
}

void ByMouseTest::ClickAndSettle(const game::ButtonWithText* button) {
    ASSERT_NE(button, nullptr);
    ClickAndSettle(button->GetButton());
}

Picture ByMouseTest::Look(const std::string& name) {
    Picture picture;
    const std::string file = name + ".png";
    // The checks here are EXPECTs because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(harness->Screenshot(harness->folder() / file, picture))
        << harness->client().ScreenshotError();
    EXPECT_EQ(picture.width, GetParam().width);
    EXPECT_EQ(picture.height, GetParam().height);
    if (const char* keep = std::getenv("ORCWATCH_KEEP_SCREENSHOTS")) {
        // A copy that fails is ignored, so the kept pictures never decide a test.
        std::error_code ignored;
        std::filesystem::copy_file(harness->folder() / file,
                                   std::filesystem::path(keep) / (WindowSizeText(GetParam()) + "-" + file),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    return picture;
}

std::string WindowSizeText(const WindowSize& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info) {
    return WindowSizeText(info.param);
}

}  // namespace orc::app::testing
