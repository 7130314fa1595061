#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/client/ClientHarness.h"

namespace orc {
class Button;
class GameObject;
}  // namespace orc
namespace orc::game {
class ButtonWithText;
}

namespace orc::app::testing {

// A test that plays the client in its window with the mouse, at the window size it is given: the
// client starts on a fresh data folder with the developer options, the intro is skipped, the
// welcome panel closed and the developer panel put away, so the test begins where a player's
// first minute in the kingdom would.
class ByMouseTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override;
    // What the client is started with; a test suite overrides it to start otherwise.
    virtual Options ClientOptions() const;

    // Where a 3D object shows, after panning the camera over it when it lies under the bars or
    // off screen, as a player would.
    Vec2 OnScreen(GameObject& object);
    static Vec2 OnScreen(const orc::Button& button);

    void Click(Vec2 at);
    // Clicks and waits out a window's fade.
    void ClickAndSettle(Vec2 at);
    // Clicks the button where it shows (failing when it is hidden) and waits out the fade.
    void ClickAndSettle(const orc::Button* button);
    void ClickAndSettle(const game::ButtonWithText* button);

    // Opens the developer panel, clicks its button `name` and puts the panel away again.
    void ClickDeveloperButton(const std::string& name);

    // A picture of the screen now, kept in the data folder under `name` (and copied to the
    // folder $ORCWATCH_KEEP_SCREENSHOTS names, when set, to look at after the run).
    Picture Look(const std::string& name);

    std::unique_ptr<ClientHarness> harness;
};

// The two windows every mouse test runs in: the phone's portrait and a landscape desktop.
inline auto PortraitAndLandscape() {
    return ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720});
}
// "540x960": names the instances after their window size.
std::string WindowSizeText(const WindowSize& size);
std::string WindowSizeName(const ::testing::TestParamInfo<WindowSize>& info);

}  // namespace orc::app::testing
