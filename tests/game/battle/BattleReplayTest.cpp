// The battle's outcome must not depend on how the step is computed: the same seed and the same
// armies give, frame by frame, the same poses (of fighters and of their parts), the same health and
// the same living fighters. The expected digest was recorded from the straightforward version of the
// step (every fighter re-sampled, every moved transform's children marked at once, every component
// called on every frame); a change in it means the battle plays out differently.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "game/battle/FighterTags.h"
#include "game/battle/MobSpawnController.h"
#include "game/battle/UnitMovementControl.h"
#include "game/battle/UnitStatistics.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::BattleField;
using battle_test::Mob;
using battle_test::Stat;
using battle_test::Unit;

class PoseDigest {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xffu;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Quat q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    // The world pose of a transform and of everything under it.
    void AddTree(const Transform& transform) {
        Add(transform.Position());
        Add(transform.Rotation());
        for (const Transform* child : transform.Children())
            AddTree(*child);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

class BattleReplayTest : public BattleField {
protected:
    MobSpawnController& MakeCamp(Vec3 at, int mobs) {
        GameObject& object = world.CreateObject("Camp");
        object.transform().SetPosition(at);
        auto* camp = object.AddComponent<MobSpawnController>();
        for (const Mob mob : {Mob::OrcSpearman, Mob::OrcHeavyInfantry, Mob::OrcArcher, Mob::OrcLightCavalry})
            camp->AddAvailableMob(TemplateRef{BattleTemplates::MobTemplateName(mob)});
        camp->SetMobAmount(mobs, mobs);
        camp->SetSpawnRadius(5.0f);
        camp->SetRespawnTime(6.0f);
        return *camp;
    }

    // Soldiers of every type in a disc; every second one is sent into battle, the others wait.
    void MakeArmy(int count, Vec3 centre, float radius) {
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const auto types = Enums::GetEnumValues<Unit>();
        for (int i = 0; i < count; ++i) {
            const float r = radius * std::sqrt(unit(random));
            const float a = 2.0f * std::numbers::pi_v<float> * unit(random);
            CombatController& soldier = SpawnUnit(types[static_cast<std::size_t>(i) % types.size()],
                                                  centre + Vec3{r * std::cos(a), 0.0f, r * std::sin(a)});
            if (i % 2 == 0)
                soldier.UnitMovementControl()->GoIntoBattle();
        }
    }

    // Everything the rules decide about the fighters, including those waiting in the pools.
    void AddState(PoseDigest& digest) const {
        for (const CombatController* fighter : world.FindAll<CombatController>(true)) {
            const GameObject& object = fighter->gameObject();
            digest.Add(static_cast<std::uint64_t>(object.ActiveInHierarchy()));
            digest.Add(static_cast<std::uint64_t>(fighter->IsAlive()));
            if (const UnitStatistics* stats = fighter->Stats())
                digest.Add(stats->GetCurrentStat(Stat::Health));
            digest.AddTree(object.transform());
        }
    }
};

TEST_F(BattleReplayTest, TheSameSeedPlaysTheSameBattleFrameByFrame) {
    GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetPosition({60.0f, 40.0f, 20.0f});
    MakeCamp({40.0f, 0.0f, 70.0f}, 8);
    MakeCamp({80.0f, 0.0f, 70.0f}, 8);
    MakeArmy(140, {60.0f, 0.0f, 35.0f}, 14.0f);

    PoseDigest digest;
    int alive = 0;
    for (int block = 0; block < 120; ++block) {
        // The camera turns now and then, so the health bars turn with it.
        if (block % 10 == 5)
            cameraObject.transform().LookAt({60.0f + static_cast<float>(block), 0.0f, 70.0f});
        frames.Frames(20);
        AddState(digest);
    }
    int mobs = 0, pooled = 0;
    for (const CombatController* fighter : world.FindAll<CombatController>(true)) {
        if (!fighter->gameObject().ActiveInHierarchy()) {
            ++pooled;
            continue;
        }
        alive += fighter->IsAlive() ? 1 : 0;
        mobs += fighter->gameObject().CompareTag(FighterTags::kMob) ? 1 : 0;
    }
    // Fighters died and camps respawned, so the pooled paths were taken as well.
    EXPECT_GT(alive, 0);
    EXPECT_EQ(digest.Value(), 5901819642770019382u)
        << "alive at the end: " << alive << ", mobs " << mobs << ", pooled " << pooled;
}

}  // namespace
}  // namespace orc::game
