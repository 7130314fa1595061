/*
 * Puts the same nearest-fighter questions to a search index and to a plain scan of the world, and
 * demands the same fighter from both. A random field is populated, changed, carried forward by one
 * frame and queried; further changes are then made without a frame, after which the two must still
 * agree. The third test instead lets a fixed set of askers repeat their questions while the field
 * changes in small steps, and the last one settles a tie between hand-placed mobs. The random
 * draws share one seeded generator, so adding or removing a draw shifts the later choices in that
 * test.
 */
#include "game/battle/FighterIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "game/battle/CombatController.h"
#include "game/battle/FighterTags.h"
#include "game/battle/UnitMovementControl.h"
#include "tests/game/battle/BattleTestSupport.h"

namespace orc::game {
namespace {

using battle_test::ScopedCatalogue;
using Target = Enums::EnemyType;

// Fighters scattered over a lattice (so that equal distances are common) under several parents, as
// pools and hand-placed objects mix them in a scene; every round changes positions, lives, injuries,
// activity and tags, and the index must answer exactly as the plain scan for every query.
class FighterIndexTest : public ::testing::Test {
protected:
    struct Field {
        int fightersPerKind;
        int latticeSize;    // points per side
        float latticeStep;  // metres between points
    };

    // With 30 per kind this makes 30 player units, 5 of them priests (i = 0, 7, 14, 21, 28), 30
    // mobs and 30 / 10 + 1 = 4 loose fighters, 64 in all. It appends to parents_ and fighters_ but
    // picks parents by fixed index, so both must be cleared before a second call.
    void Populate(const Field& field) {
        // Stored before any fighter is added: RandomPoint reads it, and the default latticeSize of
        // 0 would ask for a cell between 0 and -1.
        field_ = field;
        for (const char* name : {"Units Pool", "Mobs Pool", "Loose parent"})
            parents_.push_back(&world.CreateObject(name));
        // A nested parent: scene order must follow depth-first order, not creation order.
        parents_.push_back(&world.CreateObject("Nested", &parents_[2]->transform()));
        for (int i = 0; i < field.fightersPerKind; ++i) {
            AddFighter(true, i % 7 == 0);
            AddFighter(false, false);
        }
        // Loose roots among the parents.
        for (int i = 0; i < field.fightersPerKind / 10 + 1; ++i) {
            AddFighter(i % 2 == 0, false, /*loose=*/true);
        }
    }

    void AddFighter(bool player, bool priest, bool loose = false) {
        std::uniform_int_distribution<std::size_t> pick(0, parents_.size() - 1);
        // Player units go to parent 0. A mob goes to parent 1 when the first draw is even,
        // otherwise to a second draw over all four parents: about 5 mobs in 8 land in Mobs Pool
        // and 1 in 8 in each of the others, Units Pool included.
        Transform* parent =
            loose ? nullptr
                  : &parents_[player ? 0 : (pick(random_) % 2 == 0 ? 1 : pick(random_))]->transform();
        GameObject& object = world.CreateObject(player ? "Unit" : "Mob", parent);
        auto* combat = object.AddComponent<CombatController>();
        // Must come before Init, which chooses between IniUnit and InitMob by this flag.
        combat->SetIsPlayerUnit(player);
        combat->SetUnitName(priest ? Enums::UnitNames::Priest : Enums::UnitNames::Knight);
        object.AddComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
        fighters_.emplace_back(combat);
        Init(*combat, RandomPoint());
    }

    // Serves for revival as well: ShakeUp and the kept-answers test call it again on a fighter
    // that is no longer alive, with a new point to stand on.
    void Init(CombatController& combat, Vec3 at) {
        if (combat.IsPlayerUnit()) {
            combat.IniUnit(at, at, nullptr);
        } else {
            combat.InitMob(at, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
        }
    }

    // Both coordinates are whole multiples of the step, from 0 to latticeSize - 1 of them: size 8
    // and step 1 give 0 to 7. Nothing keeps two fighters off the same point, so ties at distance 0
    // occur too.
    Vec3 RandomPoint() {
        std::uniform_int_distribution<int> cell(0, field_.latticeSize - 1);
        return {static_cast<float>(cell(random_)) * field_.latticeStep, 0.0f,
                static_cast<float>(cell(random_)) * field_.latticeStep};
    }

    Vec3 RandomQueryPoint() {
        std::uniform_int_distribution<int> kind(0, 3);
        // For size 8 and step 1 the extent is 8 and the free points run from -2.4 to 10.4, while
        // the lattice itself ends at 7. One query in four is of this kind, one lies halfway and
        // two fall on lattice points.
        const float extent = static_cast<float>(field_.latticeSize) * field_.latticeStep;
        std::uniform_real_distribution<float> anywhere(-0.3f * extent, 1.3f * extent);
        switch (kind(random_)) {
            case 0:
                return {anywhere(random_), 0.0f, anywhere(random_)};  // off the lattice, maybe outside
            case 1: {
                // Halfway between lattice points: many candidates at exactly the same distance.
                const Vec3 p = RandomPoint();
                return {p.x + 0.5f * field_.latticeStep, 0.0f, p.z + 0.5f * field_.latticeStep};
            }
            default:
                return RandomPoint();
        }
    }

    // Destroyed fighters stay in fighters_ as refs that give null, so a draw can miss; after eight
    // misses the caller gets null and must skip its change. Dead and inactive fighters are
    // returned like the others. fighters_ must not be empty, or size() - 1 wraps around.
    CombatController* Any() {
        std::uniform_int_distribution<std::size_t> pick(0, fighters_.size() - 1);
        for (int tries = 0; tries < 8; ++tries) {
            if (CombatController* c = fighters_[pick(random_)].Get())
                return c;
        }
        return nullptr;
    }

    // Changes between steps: anything a frame may bring.
    void ShakeUp() {
        std::uniform_int_distribution<int> action(0, 9);
        // 64 fighters give 17 changes and 841 give 211. Destroyed ones still count in size(), so
        // the number stays the same through the rounds, and one fighter may be hit by several
        // changes.
        const int changes = static_cast<int>(fighters_.size()) / 4 + 1;
        for (int i = 0; i < changes; ++i) {
            CombatController* c = Any();
            if (c == nullptr)
                continue;
            GameObject& object = c->gameObject();
            switch (action(random_)) {
                case 0:
                case 1:
                    c->transform().SetPosition(RandomPoint());
                    break;
                case 2:
                    c->ReceiveHit(1000.0f);
                    break;
                case 3:
                    c->ReceiveHit(5.0f);
                    break;
                case 4:
                    c->Heal(1000.0f);
                    break;
                case 5:
                    object.SetActive(!object.ActiveSelf());
                    break;
                case 6:
                    // Takes the fighter out of its group, or puts it back into the one that
                    // matches its side, so a tag never contradicts IsPlayerUnit.
                    object.SetTag(object.CompareTag("Untagged")
                                      ? (c->IsPlayerUnit() ? FighterTags::kPlayerUnit : FighterTags::kMob)
                                      : "Untagged");
                    break;
                case 7:
                    if (!c->IsAlive())
                        Init(*c, RandomPoint());
                    break;
                case 8: {
                    std::uniform_int_distribution<std::size_t> parent(0, parents_.size() - 1);
                    GameObject& p = *parents_[parent(random_)];
                    // A parent takes a whole branch of fighters with it, so this is kept rare:
                    // with 17 changes only i = 0 can do it, at most once a round.
                    if (i % 17 == 0)
                        p.SetActive(!p.ActiveSelf());
                    break;
                }
                default:
                    // Destroyed fighters are not replaced, so the rate has to leave enough for the
                    // later rounds. With 17 changes only i = 0, 5, 10 and 15 qualify, at one
                    // chance in ten each: about 24 of the 64 over 60 rounds.
                    if (i % 5 == 0)
                        world.Destroy(object);
                    break;
            }
        }
    }

    // Changes inside one step that need no new sample: deaths, injuries and heals (which healers must
    // see at once), then deactivation.
    void MidStepChanges(bool deactivate) {
        // Without deactivate the range ends at 2 and the default branch cannot be reached. Moves,
        // tags, parents and revivals are left to ShakeUp, which is followed by a frame.
        std::uniform_int_distribution<int> action(0, deactivate ? 3 : 2);
        for (int i = 0; i < 6; ++i) {
            CombatController* c = Any();
            if (c == nullptr)
                continue;
            switch (action(random_)) {
                case 0:
                    c->ReceiveHit(1000.0f);
                    break;
                case 1:
                    c->ReceiveHit(3.0f);
                    break;
                case 2:
                    c->Heal(1000.0f);
                    break;
                default:
                    c->gameObject().SetActive(false);
                    break;
            }
        }
    }

    // Asks three questions per point and returns how many of them the scan answered with a
    // fighter. Two null answers agree but are not counted, which lets RunRounds notice a field
    // that has become too empty to prove anything.
    int CompareQueries(int count) {
        FighterIndex& index = world.System<FighterIndex>();
        int found = 0;
        for (int q = 0; q < count; ++q) {
            const Vec3 from = RandomQueryPoint();
            for (const auto& [targets, healer] :
                 {std::pair{Target::Mob, false}, std::pair{Target::PlayerUnit, false},
                  std::pair{Target::PlayerUnit, true}}) {
                CombatController* expected = FighterIndex::ScanNearest(world, from, targets, healer);
                CombatController* actual = index.FindNearest(from, targets, healer);
                EXPECT_EQ(actual, expected) << "from (" << from.x << ", " << from.z << ") targets "
                                            << static_cast<int>(targets) << (healer ? " as healer" : "");
                if (expected != nullptr)
                    ++found;
            }
        }
        return found;
    }

    void RunRounds(const Field& field, int rounds, int queriesPerRound) {
        Populate(field);
        int found = 0;
        for (int round = 0; round < rounds && !HasFailure(); ++round) {
            ShakeUp();
            // The frame belongs between ShakeUp and the queries: moves and tag changes need a new
            // sample. None may be added after the MidStepChanges calls below, since it would hide
            // an index that misses changes within a step.
            frames.Frames(1);
            found += CompareQueries(queriesPerRound);
            MidStepChanges(false);
            found += CompareQueries(queriesPerRound / 2);
            MidStepChanges(true);
            found += CompareQueries(queriesPerRound / 2);
        }
        // A round asks about 20 + 10 + 10 = 40 points for queriesPerRound 20, three questions
        // each, so 120. The bound of 20 a round therefore asks for a fighter in more than one
        // answer out of six.
        EXPECT_GT(found, rounds * queriesPerRound) << "the fields should mostly have targets";
    }

    // The catalogue and the log are declared before the world and so outlive it and its fighters;
    // frames refers to world and has to come after it.
    ScopedCatalogue catalogue;
    ScopedLogCapture log;
    World world;
    FrameDriver frames{world};
    std::mt19937 random_{2024};
    Field field_{};
    std::vector<GameObject*> parents_;
    // Refs rather than pointers, because the tests destroy fighters while their entries stay in
    // the list.
    std::vector<Ref<CombatController>> fighters_;
};

TEST_F(FighterIndexTest, SmallGroupsAnswerAsTheScanWithTiesDeadAndInactiveFighters) {
    RunRounds({/*fightersPerKind=*/30, /*latticeSize=*/8, /*latticeStep=*/1.0f}, 60, 20);
}

// 400 + 400 + 41 = 841 fighters at the start, on 40 x 40 points that reach 97.5 m along each side.
TEST_F(FighterIndexTest, LargeBinnedGroupsAnswerAsTheScanWithTiesDeadAndInactiveFighters) {
    RunRounds({/*fightersPerKind=*/400, /*latticeSize=*/40, /*latticeStep=*/2.5f}, 25, 60);
}

// Standing fighters keep their last answer while nothing in the searched group changed: every kind of
// change, one at a time between quiet steps, must make the kept answers follow the scan.
TEST_F(FighterIndexTest, KeptAnswersOfStandingFightersFollowEverySingleChange) {
    for (const int perKind : {30, 300}) {
        SCOPED_TRACE(perKind);
        // Both sizes run in one world, and the parents of the first were destroyed at the end of
        // its pass; without clearing, Populate would hang the new fighters on them.
        fighters_.clear();
        parents_.clear();
        Populate({perKind, perKind > 100 ? 30 : 8, 1.5f});
        // Fighters that never change ask on every step from where they stand.
        std::vector<CombatController*> askers;
        // Units and mobs alternate in fighters_, so a stride of 3 (0, 3, 6, 9) picks both sides in
        // turn. 64 fighters yield at most 22 askers, 631 stop at 24.
        for (std::size_t i = 0; i < fighters_.size() && askers.size() < 24; i += 3) {
            if (CombatController* c = fighters_[i].Get(); c != nullptr && c->IsAlive())
                askers.push_back(c);
        }
        std::vector<Ref<CombatController>> askersAlive(askers.begin(), askers.end());
        const auto isAsker = [&](const CombatController* c) {
            return std::find(askers.begin(), askers.end(), c) != askers.end();
        };
        FighterIndex& index = world.System<FighterIndex>();
        std::uniform_int_distribution<int> kind(0, 10);
        for (int round = 0; round < 150 && !HasFailure(); ++round) {
            CombatController* c = Any();
            const int change = kind(random_);
            // When the draw gives an asker or null the round is a quiet one, although the failure
            // message still shows the number drawn.
            if (c != nullptr && !isAsker(c)) {
                GameObject& object = c->gameObject();
                switch (change) {
                    case 0:
                        c->transform().SetPosition(RandomPoint());
                        break;
                    case 1:
                        c->transform().SetRotation(
                            Quat::Euler({0.0f, 10.0f * round, 0.0f}));  // turning alone
                        break;
                    case 2:
                        c->ReceiveHit(1000.0f);
                        break;
                    case 3:
                        if (!c->IsAlive())
                            Init(*c, RandomPoint());  // back to life where it stands or elsewhere
                        break;
                    case 4:
                        object.SetActive(!object.ActiveSelf());
                        break;
                    case 5:
                        object.SetTag(object.CompareTag("Untagged")
                                          ? (c->IsPlayerUnit() ? FighterTags::kPlayerUnit : FighterTags::kMob)
                                          : "Untagged");
                        break;
                    case 6:
                        // Moves the mobs below this pool without touching their own transforms: x
                        // goes to 0, 1 or 2 by round, and repeating the present value is one more
                        // quiet step.
                        parents_[1]->transform().SetPosition({static_cast<float>(round % 3), 0.0f, 0.0f});
                        break;
                    case 7:
                        // A new parent changes the fighter's place in scene order, which decides
                        // between equal distances.
                        object.transform().SetParent(&parents_[3]->transform());
                        break;
                    case 8:
                        world.Destroy(object);
                        break;
                    default:
                        break;  // a quiet step
                }
            }
            frames.Frames(1);
            for (const Ref<CombatController>& ref : askersAlive) {
                CombatController* asker = ref.Get();
                if (asker == nullptr)
                    continue;
                // Read afresh each time, since an asker below Mobs Pool is carried along when
                // change 6 moves that pool.
                const Vec3 from = index.PositionOf(*asker);
                for (const Target targets : {Target::Mob, Target::PlayerUnit}) {
                    CombatController* expected = FighterIndex::ScanNearest(world, from, targets, false);
                    EXPECT_EQ(index.FindNearestTargetFor(*asker, from, targets, false).fighter, expected)
                        << "round " << round << " after change " << change;
                }
            }
            // A death within the step: kept answers naming it must not stand.
            if (CombatController* victim = Any(); victim != nullptr && !isAsker(victim) && round % 4 == 0) {
                // No frame follows, so answers given in the loop above, in this same step, have to
                // be dropped at once. A player victim must leave the mob answers agreeing with the
                // scan as well.
                victim->ReceiveHit(1000.0f);
                for (const Ref<CombatController>& ref : askersAlive) {
                    CombatController* asker = ref.Get();
                    if (asker == nullptr)
                        continue;
                    const Vec3 from = index.PositionOf(*asker);
                    EXPECT_EQ(index.FindNearestTargetFor(*asker, from, Target::Mob, false).fighter,
                              FighterIndex::ScanNearest(world, from, Target::Mob, false))
                        << "round " << round << ", a death within the step";
                }
            }
        }
        // Loose fighters have no parent, so destroying the parents alone would leave them for the
        // next size to find. The frame at the end lets the removals take effect before Populate
        // runs again.
        for (const Ref<CombatController>& f : fighters_) {
            if (CombatController* c = f.Get())
                world.Destroy(c->gameObject());
        }
        for (GameObject* p : parents_)
            world.Destroy(*p);
        frames.Frames(1);
    }
}

TEST_F(FighterIndexTest, EqualDistancesGoToTheFighterFirstInSceneOrderOnEveryStep) {
    // This root is created before the other, which puts its children earlier in scene order;
    // swapping the two lines would swap the expected winner.
    GameObject& pool = world.CreateObject("Mobs Pool");
    GameObject& early = world.CreateObject("Early root");
    auto make = [&](Transform* parent, Vec3 at) {
        GameObject& object = world.CreateObject("Mob", parent);
        auto* combat = object.AddComponent<CombatController>();
        object.AddComponent<UnitMovementControl>()->SetIsActiveInBattle(false);
        combat->InitMob(at, Quat::Identity(), false, 1.0f, 1.0f, Vec3::One(), nullptr, {});
        return combat;
    };
    // Made in the opposite order to the scene's: the pool's children come before the later root.
    CombatController* second = make(&early.transform(), {-3.0f, 0.0f, 0.0f});
    CombatController* first = make(&pool.transform(), {3.0f, 0.0f, 0.0f});
    CombatController* farther = make(nullptr, {0.0f, 0.0f, 4.0f});
    FighterIndex& index = world.System<FighterIndex>();
    // first and second are both 3 from the origin and farther is 4. Nothing changes between the
    // steps, so the tie must fall the same way each time.
    for (int step = 0; step < 5; ++step) {
        frames.Frames(1);
        EXPECT_EQ(index.FindNearest({}, Target::Mob, false), first);
        EXPECT_EQ(FighterIndex::ScanNearest(world, {}, Target::Mob, false), first);
    }
    // Again without a frame: the death hands the answer to the other mob at distance 3, and its
    // deactivation to the one at 4.
    first->ReceiveHit(1000.0f);
    EXPECT_EQ(index.FindNearest({}, Target::Mob, false), second);
    second->gameObject().SetActive(false);
    EXPECT_EQ(index.FindNearest({}, Target::Mob, false), farther);
}

}  // namespace
}  // namespace orc::game
