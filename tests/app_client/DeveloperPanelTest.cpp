// The developer panel, pressed with the mouse and the finger through SDL like any other
// control: its buttons act on the running game and its window keeps presses from the world.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/client/DeveloperPanel.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "game/battle/LevelController.h"
#include "game/core/GlobalControl.h"
#include "tests/support/client/ClientHarness.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;

// Presses the developer panel through SDL and reads the effect from the game itself: resources,
// unit level, the level's finish offer, or taps counted on an object in the world. Each test first
// calls Start, which launches the client with or without the dev flag, waits for the game scene
// and fetches the panel. The tap counter stands behind the panel to show whether a press got
// through. Start can end in a skip or a failure, so the tests check for both before they touch the
// panel.
class TapCounter : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { ++taps; }
    int taps = 0;
};

class DeveloperPanelTest : public ::testing::Test {
protected:
    // The skip and assert macros return from this function only, not from the test that called it.
    // That is why each test looks at HasFatalFailure and IsSkipped straight afterwards; going on
    // would use a null harness or panel.
    void Start(bool dev) {
        std::string why;
        bool noDisplay = false;
        Options options;
        options.dev = dev;
        harness = ClientHarness::Start(why, noDisplay, options);
        if (noDisplay)
            GTEST_SKIP() << why;
        ASSERT_TRUE(harness) << why;
        ASSERT_TRUE(harness->SettleInGameScene(true)) << "the game scene does not settle";
        harness->Frames(2);
        panel = harness->client().DevPanel();
        ASSERT_NE(panel, nullptr);
    }

    // The middle of a panel button, as an engine screen point.
    Vec2 ButtonAt(const std::string& name) {
        const std::optional<Vec2> at = DeveloperPanelButton(*harness, name);
        // An ASSERT cannot be used in a function that returns a value. A missing button is
        // recorded as a failure and the point falls back to the origin, so the test carries on.
        EXPECT_TRUE(at.has_value()) << name;
        return at.value_or(Vec2{});
    }

    int Amount(Enums::ResourceType type) {
        return game::GlobalControl::Instance()->GetGameResource(type)->GetResourceAmount();
    }

    std::unique_ptr<ClientHarness> harness;
    DeveloperPanel* panel = nullptr;
};

TEST_F(DeveloperPanelTest, ItsButtonsActOnTheRunningGameByMouseAndByFinger) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(panel->Visible());
    SdlPointer pointer(*harness);
    game::GlobalControl& hub = *game::GlobalControl::Instance();

    const int gold = Amount(Enums::ResourceType::Gold);
    pointer.Click(ButtonAt("Gold +1000"));
    EXPECT_EQ(Amount(Enums::ResourceType::Gold), gold + 1000);
    EXPECT_EQ(panel->LastMessage(), "added 1000 Gold");

    const int stone = Amount(Enums::ResourceType::Stone);
    pointer.Touch(ButtonAt("Stone +100"));
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), stone + 100);

    pointer.Click(ButtonAt("Level up"));
    EXPECT_EQ(hub.GetUnitXPManager()->GetCurrentLevel(Enums::UnitNames::Swordsman), 2);

    pointer.Click(ButtonAt("Win current level"));
    EXPECT_EQ(hub.CurrentLevelController()->FinishLevelOffers(), 1);
}

TEST_F(DeveloperPanelTest, PressesOnThePanelNeverReachTheWorldAndF1HidesIt) {
    Start(true);
    if (HasFatalFailure() || IsSkipped())
        return;
    // A point of the panel's window beside its win button, with a tappable object behind it.
    Vec2 spot = ButtonAt("Win current level");
    // Keeps the button's height and moves 30 past its right edge, so the press lands on the
    // panel's window but not on the button.
    spot.x = panel->ButtonRect("Win current level")->right + 30;
    // If the game's own interface covered this spot, it could swallow the press and the zero taps
    // below would prove nothing about the panel.
    ASSERT_TRUE(harness->world().System<EventSystem>().RaycastUI(spot).empty())
        << "the game's own interface lies under the panel there";
    World& world = harness->world();
    Camera& camera = *Camera::Main(world);
    GameObject& target = world.CreateObject("Tap target");
    target.AddComponent<BoxCollider>(Vec3{3, 2, 3}, Vec3{0, 1, 0});
    auto* counter = target.AddComponent<TapCounter>();
    const Ray ray = camera.ScreenPointToRay(spot);
    // Follows the ray down to height 1, the middle of the box, then lowers the object by 1 because
    // the box's centre sits 1 above its origin. With a ray starting at height 21 and falling 0.5
    // per unit, the factor is (1 - 21) / -0.5 = 40, the point has height 1 and the object stands
    // at height 0.
    target.transform().SetPosition(ray.origin + ray.direction * ((1.0f - ray.origin.y) / ray.direction.y) -
                                   Vec3{0, 1, 0});
    harness->Frames(2);

    SdlPointer pointer(*harness);
    pointer.Click(spot);
    pointer.Touch(spot);
    EXPECT_EQ(counter->taps, 0);

    // The counterpart to the zero above: the same spot must give a tap once the panel is gone,
    // which proves that the object was reachable all along.
    pointer.Key(SDLK_F1);
    EXPECT_FALSE(panel->Visible());
    pointer.Click(spot);
    EXPECT_EQ(counter->taps, 1) << "with the panel hidden the same click taps the object";
}

TEST_F(DeveloperPanelTest, HiddenUntilF1WithoutTheDevFlag) {
    Start(false);
    if (HasFatalFailure() || IsSkipped())
        return;
    EXPECT_FALSE(panel->Visible());
    // A hidden panel reports no rectangle for its buttons, so a lookup by name yields an empty
    // optional until the panel is showing.
    EXPECT_FALSE(panel->ButtonRect("Gold +1000").has_value());
    SdlPointer(*harness).Key(SDLK_F1);
    EXPECT_TRUE(panel->Visible());
    harness->Frames(1);
    EXPECT_TRUE(panel->ButtonRect("Gold +1000").has_value());
}

}  // namespace
}  // namespace orc::app::testing
