// A round of level 1 from the first building to the finish, on the real frame loop with the
// shipped data: the kingdom trains soldiers, they gather and are dispatched, fight and kill, earn
// experience, the dead leave resources that reach the wallet, camps come back stronger, and
// clearing the decisive camp offers the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/battle/MainSpawnPointController.h"
#include "game/battle/UnitMovementControl.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/items/MobDrop.h"
#include "game/progression/UnitXPManager.h"
#include "tests/game/battle/LevelRunSupport.h"
#include "tests/game/battle/ScriptedPlayer.h"

namespace orc::game {
namespace {

using testing::ScriptedPlayer;
using testing::ShippedLevelTest;
using Resource = Enums::ResourceType;
using Stat = Enums::UnitStatTypes;

constexpr double kFrame = 1.0 / 60.0;

// Every death on the battlefield, with what a dead mob left behind.
class DeathRecorder : public Component {
public:
    struct Drop {
        Ref<MobDrop> drop;
        Resource type;
        int amount;
    };
    struct Death {
        double time;
        bool mob;
        int upgradesSum;
        std::vector<Drop> drops;
    };

    // Listens to every fighter now on the field (a fighter is told of each listener only once).
    void Watch() {
        for (const char* tag : {FighterTags::kPlayerUnit, FighterTags::kMob}) {
            for (GameObject* object : world().FindObjectsWithTag(tag)) {
                if (auto* fighter = object->GetComponent<CombatController>())
                    fighter->AddDeathHandler(*this, [this](CombatController& dead) { Record(dead); });
            }
        }
    }
    const Death* FirstMobDeath(bool withDrops) const {
        for (const Death& death : deaths) {
            if (death.mob && (!withDrops || !death.drops.empty()))
                return &death;
        }
        return nullptr;
    }

    std::vector<Death> deaths;

private:
    void Record(CombatController& dead) {
        Death death{world().time().time,
                    dead.gameObject().CompareTag(FighterTags::kMob),
                    GlobalControl::Instance()->GetBuildingsUpgradesLevelsSum(),
                    {}};
        // The drops were made just before the death was announced, where the mob fell.
        for (MobDrop* drop : world().FindAll<MobDrop>()) {
            if (drop->transform().Position() == dead.transform().Position() && !Known(*drop))
                death.drops.push_back({Ref<MobDrop>(drop), drop->DropType(), drop->AmountDropped()});
        }
        deaths.push_back(std::move(death));
    }
    bool Known(const MobDrop& drop) const {
        for (const Death& death : deaths) {
            for (const Drop& known : death.drops) {
                if (known.drop.Get() == &drop && death.time == world().time().time)
                    return true;
            }
        }
        return false;
    }
};

// Every change of the wallet.
struct WalletRecorder {
    struct Change {
        double time;
        Resource type;
        int delta;
    };
    void Watch(GlobalControl& hub, const World& world) {
        for (const Resource type : Enums::GetEnumValues<Resource>()) {
            GameResource* resource = hub.GetGameResource(type);
            last[type] = resource->GetResourceAmount();
            connections.emplace_back(
                resource->OnResourceAmountChanged.Connect([this, &world](GameResource& r) {
                    changes.push_back({world.time().time, r.ResourceType(),
                                       r.GetResourceAmount() - last[r.ResourceType()]});
                    last[r.ResourceType()] = r.GetResourceAmount();
                }));
        }
    }
    std::optional<double> CreditTime(Resource type, int amount, double notBefore) const {
        for (const Change& change : changes) {
            if (change.type == type && change.delta == amount && change.time >= notBefore)
                return change.time;
        }
        return std::nullopt;
    }
    std::map<Resource, int> last;
    std::vector<Change> changes;
    std::vector<ScopedConnection> connections;
};

struct CampClearing {
    MobSpawnController* camp;
    double time;
    int finishOffersThen;
};

class RoundEndToEndTest : public ShippedLevelTest {
protected:
    // Steps one frame at a time, noting new fighters, until `done` or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        return driver.Until(
            [&] {
                recorder->Watch();
                return done();
            },
            seconds);
    }

    DeathRecorder* recorder = nullptr;
    WalletRecorder wallet;
    std::vector<CampClearing> clearings;
    std::vector<ScopedConnection> campConnections;
};

TEST_F(RoundEndToEndTest, Level1FromTheFirstArcheryToTheFinish) {
    GlobalControl& hub = OpenLevel(0);
    recorder = world.CreateObject("DeathRecorder").AddComponent<DeathRecorder>();
    wallet.Watch(hub, world);
    // Every camp's first wave, by mob type: Health and Strength before any wave was beaten.
    std::map<MobSpawnController*, std::map<Enums::EnemyUnitNames, std::pair<float, float>>> firstWave;
    for (MobSpawnController* camp : Camps()) {
        campConnections.emplace_back(camp->OnMobsDefeated().Connect([this, camp] {
            clearings.push_back({camp, Now(), Level().FinishLevelOffers()});
        }));
        ASSERT_EQ(camp->WaveCount(), 1);
        for (CombatController* mob : camp->SpawnedMobs())
            firstWave[camp][mob->EnemyUnitName()] = {mob->Stats()->GetCurrentStat(Stat::Health),
                                                     mob->Stats()->GetCurrentStat(Stat::Strength)};
    }
    MobSpawnController* decisive = Level().VictoryConditionSpawnPoint();
    ASSERT_NE(decisive, nullptr);

    // An Archery on the first slot, for 75 Wood and 15 Stone of the level's starting 450 and 120.
    EXPECT_EQ(Amount(Resource::Wood), 450);
    EXPECT_EQ(Amount(Resource::Stone), 120);
    NewBuildingSlot* place = EmptyPlace(*Slot(1));
    ASSERT_NE(place, nullptr);
    UpgradeableBuilding* archery = place->Build(Enums::BuildingType::Archery);
    ASSERT_NE(archery, nullptr);
    const double built = Now();
    EXPECT_EQ(Amount(Resource::Wood), 375);
    EXPECT_EQ(Amount(Resource::Stone), 105);

    // Its first soldier, 15 s later.
    ASSERT_TRUE(RunUntil([&] { return !Fighters(FighterTags::kPlayerUnit).empty(); }, 16.0));
    EXPECT_NEAR(Now() - built, archery->UnitsBehaviour()->RespawnTime(), 2 * kFrame);
    EXPECT_FLOAT_EQ(archery->UnitsBehaviour()->RespawnTime(), 15.0f);
    CombatController* archer = Fighters(FighterTags::kPlayerUnit).front();
    EXPECT_EQ(archer->UnitName(), Enums::UnitNames::Archer);
    EXPECT_FALSE(archer->UnitMovementControl()->IsSentToBattle());

    // It walks to the gathering area and the next dispatch (every 25 s from the scene's start)
    // sends it into battle.
    auto* gathering = Level().MainSpawnPoint()->GetComponent<MainSpawnPointController>();
    int dispatchesBefore = gathering->DispatchCount();
    int dispatchesWhenSent = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (archer->UnitMovementControl()->IsSentToBattle()) {
                dispatchesWhenSent = gathering->DispatchCount();
                return true;
            }
            dispatchesBefore = gathering->DispatchCount();
            return false;
        },
        30.0));
    EXPECT_EQ(dispatchesWhenSent, dispatchesBefore + 1) << "sent by a dispatch, in that dispatch's frame";
    EXPECT_LE(Distance(archer->transform().Position(), gathering->transform().Position()),
              gathering->GetActiveRadius() + MainSpawnPointController::RADIUS_EXTRA_SIZE);

    // The archers (nothing else fights yet) kill a mob and earn experience by every arrow.
    const UnitXPManager& experience = *hub.GetUnitXPManager();
    ASSERT_TRUE(RunUntil([&] { return recorder->FirstMobDeath(false) != nullptr; }, 300.0));
    EXPECT_GT(experience.GetCurrentXP(Enums::UnitNames::Archer), 0);
    EXPECT_EQ(experience.GetCurrentXP(Enums::UnitNames::Swordsman), 0);

    // What a dead mob leaves reaches the wallet by itself 3.5 s after the death. With one building
    // and no upgrades a wood drop is (0 + 5) x 20 and a stone drop (0 + 1) x 4.
    ASSERT_TRUE(RunUntil([&] { return recorder->FirstMobDeath(true) != nullptr; }, 300.0));
    const DeathRecorder::Death death = *recorder->FirstMobDeath(true);
    ASSERT_EQ(death.upgradesSum, 0);
    RunUntil([] { return false; }, 3.6);
    for (const DeathRecorder::Drop& drop : death.drops) {
        SCOPED_TRACE(Enums::GetEnumName(drop.type));
        if (drop.type == Resource::Wood) {
            EXPECT_EQ(drop.amount, 100);
        } else if (drop.type == Resource::Stone) {
            EXPECT_EQ(drop.amount, 4);
        }
        const auto credited = wallet.CreditTime(drop.type, drop.amount, death.time);
        ASSERT_TRUE(credited.has_value());
        EXPECT_NEAR(*credited - death.time, 3.5, 2 * kFrame);
    }

    // The first camp wiped out spawns its next wave after its respawn time, 5 % stronger.
    ASSERT_TRUE(RunUntil([&] { return !clearings.empty(); }, 400.0));
    const CampClearing cleared = clearings.front();
    EXPECT_TRUE(cleared.camp->RespawnInProgress());
    EXPECT_TRUE(cleared.camp->SpawnedMobs().empty());
    ASSERT_TRUE(
        RunUntil([&] { return !cleared.camp->SpawnedMobs().empty(); }, cleared.camp->RespawnTime() + 1));
    EXPECT_NEAR(Now() - cleared.time, cleared.camp->RespawnTime(), 2 * kFrame);
    EXPECT_EQ(cleared.camp->WaveCount(), 2);
    for (CombatController* mob : cleared.camp->SpawnedMobs()) {
        const auto first = firstWave[cleared.camp].find(mob->EnemyUnitName());
        if (first == firstWave[cleared.camp].end())
            continue;  // a type the first wave did not draw
        EXPECT_FLOAT_EQ(mob->Stats()->GetCurrentStat(Stat::Health), first->second.first * 1.05f);
        EXPECT_FLOAT_EQ(mob->Stats()->GetCurrentStat(Stat::Strength), first->second.second * 1.05f);
    }
    if (cleared.camp != decisive) {
        EXPECT_EQ(cleared.finishOffersThen, 0) << "only the decisive camp counts";
    }

    // From here a sensible player builds and upgrades; clearing the decisive camp reaches its level
    // controller, which offers the finish, within 10 to 20 minutes of the first building.
    ScriptedPlayer player(hub, LevelObject(), {});
    // Longer frames from here: the checks ahead do not need a sixtieth of a second, and the fixed
    // simulation step (where fighting happens) stays the same.
    FrameDriver coarse(world, 0.1);
    double nextMove = Now();
    ASSERT_TRUE(coarse.Until(
        [&] {
            recorder->Watch();
            if (Now() >= nextMove) {
                player.PlayOneSecond();
                nextMove += 1.0;
            }
            return Level().FinishLevelOffers() > 0;
        },
        20 * 60 - (Now() - built)));
    const double won = Now() - built;
    EXPECT_GE(won, 10 * 60.0);
    const CampClearing& victory = clearings.back();
    EXPECT_EQ(victory.camp, decisive);
    EXPECT_EQ(victory.finishOffersThen, 1);
    EXPECT_TRUE(decisive->SpawnedMobs().empty());
    int decisiveClearings = 0;
    for (const CampClearing& clearing : clearings)
        decisiveClearings += clearing.camp == decisive ? 1 : 0;
    EXPECT_EQ(decisiveClearings, 1);
    EXPECT_GT(player.Builds(), 0);
    EXPECT_GT(player.Upgrades(), 0);
    std::printf("won after %.0f s\n", won);
}

}  // namespace
}  // namespace orc::game
