// The window's view of the bot's game: the town while the bot builds, the front once soldiers
// have left the gathering point; the bot gets its own camera back after each frame is drawn.
#include <gtest/gtest.h>

#include "app/client/AutoplayViewer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/FighterTags.h"
#include "game/battle/LevelController.h"
#include "game/core/GlobalControl.h"
#include "tests/support/client/ClientHarness.h"

namespace orc::app::testing {
namespace {

TEST(AutoplayViewer, ShowsTheTownWhileBuildingAndTheFrontOnceSoldiersAreOut) {
    std::string why;
    bool noDisplay = false;
    auto h = ClientHarness::Start(why, noDisplay);
    if (noDisplay)
        GTEST_SKIP() << why;
    ASSERT_TRUE(h) << why;
    ASSERT_TRUE(h->SettleInGameScene(true));
    World& world = h->world();
    const game::LevelController* level = game::GlobalControl::Instance()->CurrentLevelController();
    ASSERT_NE(level, nullptr);
    const Vec3 gathering = level->MainSpawnPoint()->transform().Position();
    const Vec3 town = level->CameraJumpTownPosition()->transform().Position();

    AutoplayViewer viewer;
    double now = 0;
    auto settle = [&](int purchases, int frames = 600) {
        for (int i = 0; i < frames; ++i, now += 1.0 / 60)
            viewer.Update(world, purchases, now, 1.0f / 60);
    };
    // Nobody out yet: the town.
    settle(0);
    ASSERT_TRUE(viewer.Focus());
    const Vec3 townFocus = *viewer.Focus();
    EXPECT_LT(Distance(townFocus, Vec3{town.x, 0, town.z}), 80.0f);

    // A soldier far out on the field: the view goes there.
    const Vec3 out{gathering.x + 60, 0, gathering.z + 60};
    GameObject& soldier = world.CreateObject("Soldier");
    soldier.SetTag(game::FighterTags::kPlayerUnit);
    soldier.transform().SetPosition(out);
    settle(0);
    EXPECT_LT(Distance(*viewer.Focus(), out), 2.0f);

    // The bot buys something: back to the town for a while, then the front again.
    settle(1, 170);
    EXPECT_LT(Distance(*viewer.Focus(), townFocus), 3.0f);
    settle(1);
    EXPECT_LT(Distance(*viewer.Focus(), out), 2.0f);
    // A purchase soon after the last visit leaves the view on the fight.
    settle(2, 170);
    EXPECT_LT(Distance(*viewer.Focus(), out), 2.0f);

    // Drawing from the viewer's place leaves the bot's camera where the bot put it.
    Camera* camera = Camera::Main(world);
    const Vec3 botAt = camera->Position();
    viewer.Apply(world);
    EXPECT_GT(Distance(camera->Position(), botAt), 1.0f);
    viewer.Restore(world);
    EXPECT_EQ(camera->Position(), botAt);
}

}  // namespace
}  // namespace orc::app::testing
