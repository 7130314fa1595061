/*
 * Checks that a level-up event shows a banner for about a second and that the effect stops
 * listening once it is destroyed. An event on the static stream shows the banner at once, while
 * hiding it again takes frames, which the driver advances by 0.1 s each.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/EventStream.h"
#include "game/progression/LevelUpEffect.h"

namespace orc::game {
namespace {

class LevelUpEffectTest : public ::testing::Test {
protected:
    LevelUpEffectTest() {
        // Built as a template would be, so the banner is set before the effect wakes.
        world.Build([&] {
            GameObject& object = world.CreateObject("LevelUpEffect");
            panel = &world.CreateObject("Banner", &object.transform());
            effect = object.AddComponent<LevelUpEffect>();
            effect->SetPanel(panel);
        });
    }

    World world;
    FrameDriver driver{world, 0.1};
    GameObject* panel = nullptr;
    LevelUpEffect* effect = nullptr;
};

TEST_F(LevelUpEffectTest, TheBannerShowsForASecondOnEveryLevelUp) {
    EXPECT_FALSE(panel->ActiveSelf());
    EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    EXPECT_TRUE(panel->ActiveSelf());
    // Nine frames make 0.9 s, still inside the second; two more make 1.1 s, so the test does not
    // depend on rounding at exactly 1.0 s.
    driver.Frames(9);
    EXPECT_TRUE(panel->ActiveSelf());
    driver.Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(LevelUpEffectTest, OverlappingLevelUpsEachRunTheirOwnShowing) {
    EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    driver.Frames(5);
    EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    // The first showing is now at 5 + 6 frames, or 1.1 s, and the second at 0.6 s. The banner
    // hides all the same, as a later showing does not extend an earlier one.
    driver.Frames(6);  // the first showing ends and hides the banner
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(LevelUpEffectTest, ADestroyedBannerNoLongerListens) {
    world.Destroy(effect->gameObject());
    // The destruction gets a frame to take effect before the listeners are counted.
    driver.Frames(1);
    EXPECT_EQ(EventStream::ListenerCount(Enums::EventTypes::UnitLevelledUp), 0u);
}

}  // namespace
}  // namespace orc::game
