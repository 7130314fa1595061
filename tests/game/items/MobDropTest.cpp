/*
 * Follows a resource drop from a mob's death until it returns to its pool. The fixture registers
 * the battle templates, takes a pooled drop and moves time on through the frame driver, so the
 * tests read the flight, the amount text and the return at chosen moments. No game scene is
 * loaded.
 */
#include "game/items/MobDrop.h"

#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/FollowPathScript.h"
#include "game/battle/ObjectPool.h"

namespace orc::game {
namespace {

using Resource = Enums::ResourceType;

class MobDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomSource::Global().Seed(11);
        BattleTemplates::Register(world.templates());
    }
    void TearDown() override { RandomSource::Global().Unseed(); }

    MobDrop& Drop() {
        auto* drop = GetPooledInstance<MobDrop>(TemplateRef{BattleTemplates::kMobDrop}, true);
        EXPECT_NE(drop, nullptr);
        return *drop;
    }

    // Declared before the frame driver, which is built on it.
    World world;
    FrameDriver frames{world};
};

TEST_F(MobDropTest, ADropFliesItsTypesLookAlongACurveShowsItsAmountAndGoesBackAfterThreeAndAHalfSeconds) {
    const Vec3 deathPlace{10.0f, 0.0f, 20.0f};
    MobDrop& drop = Drop();
    drop.GenerateDrop(Resource::Wood, 1250, deathPlace);
    ASSERT_NE(drop.CurrentDrop(), nullptr);
    EXPECT_EQ(drop.CurrentDrop()->gameObject().Name(), "WoodDrop");
    EXPECT_TRUE(drop.CurrentDrop()->gameObject().ActiveSelf());
    // All looks live under the same pooled object, so the ones not dropped must be switched off.
    for (const char* other : {"GoldDrop", "StoneDrop", "CrystalsDrop"}) {
        EXPECT_FALSE(drop.transform().Find(other)->gameObject().ActiveSelf()) << other;
    }
    EXPECT_EQ(drop.AmountDropped(), 1250);

    frames.Seconds(0.3);
    const Vec3 inFlight = drop.CurrentDrop()->transform().Position();
    EXPECT_GT(inFlight.y, 0.8f) << "the look rises out of the mob";
    // Height is set to 0 to measure only the distance over the ground.
    EXPECT_LT(Distance({inFlight.x, 0.0f, inFlight.z}, deathPlace), 4.5f);

    // 2.9 s after the drop the amount is still hidden; it shows at 3.1 s, and by 3.6 s the drop is
    // back in its pool.
    frames.Seconds(2.6);
    EXPECT_TRUE(drop.ShownAmountText().empty());
    frames.Seconds(0.2);
    // 1250 is shortened to thousands with one decimal, 1.25 becoming 1.3.
    EXPECT_EQ(drop.ShownAmountText(), "1.3k");
    const Vec3 lookAt = drop.CurrentDrop()->transform().Position();
    EXPECT_NEAR(drop.ShownAmountPosition().y, lookAt.y + 3.0f, 1e-4f);
    EXPECT_FALSE(drop.IsInPool());
    frames.Seconds(0.5);
    EXPECT_TRUE(drop.IsInPool());
}

TEST_F(MobDropTest, EachFlightStretchesAndTurnsACurveAtRandomAndTheTurnsAddUp) {
    MobDrop& drop = Drop();
    drop.transform().SetPosition({5.0f, 0.0f, 5.0f});
    for (int i = 0; i < 30; ++i) {
        PathCreator* path = drop.GetDropPath();
        ASSERT_NE(path, nullptr);
        // Only the length along x is drawn, from half to full; the height of the curve stays as it
        // is.
        const float stretch = path->transform().LocalScale().x;
        EXPECT_GE(stretch, 0.5f);
        EXPECT_LE(stretch, 1.0f);
        EXPECT_FLOAT_EQ(path->transform().LocalScale().y, 1.0f);
    }
    // Thirty random turns about the drop leave the three curves pointing different ways.
    std::vector<Vec3> ends;
    for (const PathCreator* path : drop.gameObject().GetComponentsInChildren<PathCreator>()) {
        ends.push_back(path->PointAtDistance(path->Length(), EndOfPathInstruction::Stop));
    }
    ASSERT_EQ(ends.size(), 3u);
    // The two gaps are added so that one pair of ends may lie close together by chance.
    EXPECT_GT(Distance(ends[0], ends[1]) + Distance(ends[1], ends[2]), 1.0f);
}

}  // namespace
}  // namespace orc::game
