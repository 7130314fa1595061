// A click on the window reaches the object drawn under it, through SDL, the engine's input
// and its event system, as a player's would.
#include <gtest/gtest.h>

#include <SDL.h>

#include "SceneDressing.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "tests/support/client/ClientHarness.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

class TapCounter : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { ++taps; }
    int taps = 0;
};

class ClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        bool noDisplay = false;
        harness = ClientHarness::Start(why, noDisplay);
        if (noDisplay)
            GTEST_SKIP() << why;
        ASSERT_TRUE(harness) << why;
        World& world = harness->world();
        ASSERT_TRUE(harness->SettleInGameScene(true)) << "the game scene does not settle";
        dressing = DressIfBare(world);

        GameObject& chest = world.CreateObject("Tap target");
        chest.AddComponent<Renderable>("chest")->SetSize(3);
        chest.AddComponent<BoxCollider>(Vec3{3, 2, 3}, Vec3{0, 1, 0});
        counter = chest.AddComponent<TapCounter>();
        target = &chest;
        PlaceTargetAt(FreeScreenPoint());
    }

    // Where the chest should stand so that its centre shows at a screen point.
    void PlaceTargetAt(Vec2 screen) {
        const Ray ray = dressing.camera->ScreenPointToRay(screen);
        const float t = (1.0f - ray.origin.y) / ray.direction.y;  // the height of the box's middle
        target->transform().SetPosition(ray.origin + ray.direction * t - Vec3{0, 1, 0});
        harness->Frames(2);
    }

    // The middle of the view, moved up until no interface element covers it.
    Vec2 FreeScreenPoint() {
        const PixelSize d = harness->client().Window().DrawableSize();
        EventSystem& events = harness->world().System<EventSystem>();
        for (float y = 0.5f; y < 0.9f; y += 0.02f) {
            const Vec2 p{d.width * 0.5f, d.height * y};
            if (events.RaycastUI(p).empty())
                return p;
        }
        return {d.width * 0.5f, d.height * 0.5f};
    }

    void Click(Vec2 screen, Uint32 which = 0) { SdlPointer(*harness).Click(screen, which); }
    void Touch(Vec2 screen) { SdlPointer(*harness).Touch(screen); }

    Vec2 TargetOnScreen() {
        const Vec3 s = dressing.camera->WorldToScreenPoint(target->transform().Position() + Vec3{0, 1, 0});
        return {s.x, s.y};
    }

    std::unique_ptr<ClientHarness> harness;
    Dressing dressing;
    GameObject* target = nullptr;
    TapCounter* counter = nullptr;
};

TEST_F(ClickTest, AClickOrATapOnAnObjectReachesIt) {
    const Vec2 at = TargetOnScreen();
    Click(at);
    EXPECT_EQ(counter->taps, 1);
    Touch(at);
    EXPECT_EQ(counter->taps, 2) << "a tap arrives once, not also as a mouse click";
    // SDL's mouse copies of touches are not clicks of their own.
    Click(at, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(counter->taps, 2);
    // Beside the object nothing is tapped.
    Click(at + Vec2{static_cast<float>(harness->client().Window().DrawableSize().width) * 0.3f, 0});
    EXPECT_EQ(counter->taps, 2);
}

TEST_F(ClickTest, AClickOnTheInterfaceDoesNotFallThroughToTheWorld) {
    // Find a spot of the top or bottom bar and put the object right behind it.
    const PixelSize d = harness->client().Window().DrawableSize();
    EventSystem& events = harness->world().System<EventSystem>();
    std::optional<Vec2> covered;
    for (float y : {0.96f, 0.9f, 0.04f, 0.08f}) {
        const Vec2 p{d.width * 0.3f, d.height * y};
        if (!events.RaycastUI(p).empty())
            covered = p;
        if (covered)
            break;
    }
    if (!covered)
        GTEST_SKIP() << "the game scene has no interface bar yet";
    PlaceTargetAt(*covered);
    ASSERT_NEAR(TargetOnScreen().x, covered->x, 2.0f);
    Click(*covered);
    EXPECT_EQ(counter->taps, 0);
}

}  // namespace
}  // namespace orc::app::testing
