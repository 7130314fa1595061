/*
 * Builds small scenes, changes one thing at a time and compares two ways of making the same
 * picture or pose: one that carries memory over from earlier frames and one that starts without
 * it. The fixture owns the world, the clock, the long-lived builder and its reused snapshot, and
 * its tests change the world and then call the shared comparison. The last test leaves the builder
 * out and calls PoseFor directly, on two animators driven alike under one clock. In each test the
 * changes pile up, so a step depends on those before it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MotionPose.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/render/Renderable.h"
#include "tests/engine/render/SnapshotComparison.h"

namespace orc {
namespace {

using render_test::ExpectSameSnapshot;
using render_test::SameBits;

// What the builder keeps from one frame to the next to emit faster (which batch each object's look
// went into, what each animator's flags were) must never show: after every kind of change, the
// kept builder's snapshot equals one a fresh builder makes. Motions that depend on what the
// builder remembers of earlier frames (falls, blows) are checked against a plain reading below.
class RenderSnapshotEmitTest : public ::testing::Test {
protected:
    // The collider sits on the root, while the animator and the look share a child named "Model",
    // the name the two helpers below search for. The model's place in the world therefore comes
    // from the root, and the root's collider, having a look below it, gives no grey box.
    GameObject& Fighter(const std::string& name, const std::string& look, Vec3 at) {
        GameObject& root = world.CreateObject(name);
        root.transform().SetPosition(at);
        root.AddComponent<BoxCollider>();
        GameObject& model = world.CreateObject("Model", &root.transform());
        model.AddComponent<Animator>();
        model.AddComponent<Renderable>(look);
        return root;
    }
    // For objects made by Fighter, while the child and its renderable still exist: both lookups
    // are dereferenced at once.
    static Renderable& LookOf(GameObject& fighter) {
        return *fighter.transform().Find("Model")->gameObject().GetComponent<Renderable>();
    }
    // Reaches the animator on the child, not one added to the root. Once the child's animator is
    // destroyed, this must not be called for that fighter again.
    static Animator& AnimatorOf(GameObject& fighter) {
        return *fighter.transform().Find("Model")->gameObject().GetComponent<Animator>();
    }

    // Leave stepFirst on to let a change settle through one frame; pass false to compare the
    // picture before the frame ends.
    void ExpectKeptEqualsFresh(const std::string& after, bool stepFirst = true) {
        if (stepFirst)
            frames.Frames(1);
        // Both builds read the world at the same game time, with no frame between them. The kept
        // builder writes over the previous picture, so anything left behind from it shows up as a
        // difference.
        kept.Build(world, snapshot);
        RenderSnapshotBuilder fresh;
        ExpectSameSnapshot(snapshot, fresh.Build(world), after);
    }

    // Declared before the frame driver, which is constructed from it: members are made in this
    // order and destroyed in reverse.
    World world;
    FrameDriver frames{world};
    RenderSnapshotBuilder kept;
    RenderSnapshot snapshot;
};

// Animators get walking and fighting flags and a speed here, but no fall, trigger or played state:
// a fresh builder could not know when one of those began, and would rightly differ from the kept
// one.
TEST_F(RenderSnapshotEmitTest, KeptBuilderEmitsWhatAFreshOneDoesAfterEveryChange) {
    std::vector<GameObject*> fighters;
    const std::array<const char*, 3> looks = {"unit.archer", "mob.orc", "unit.knight"};
    // Looks go round in threes: fighters 0, 3 and 6 are archers, 1, 4 and 7 orcs, 2, 5 and 8
    // knights, standing from x = 0 to x = 16. With three to a look, one can leave a batch while
    // others stay.
    for (int i = 0; i < 9; ++i)
        fighters.push_back(&Fighter("F" + std::to_string(i), looks[i % 3], {i * 2.0f, 0, 0}));
    // Look and effect share one object here; the glow has an effect without a look and hangs from
    // fighter 0's root.
    GameObject& explosion = world.CreateObject("Explosion");
    explosion.AddComponent<Renderable>("effect.magic");
    explosion.AddComponent<ParticleEffect>()->SetDuration(0.5f);
    GameObject& glow = world.CreateObject("Glow", &fighters[0]->transform());
    glow.AddComponent<ParticleEffect>()->SetLooping(true);
    ExpectKeptEqualsFresh("building the scene");

    // The lambdas capture by reference and read fighters when they run, so an entry sees what
    // earlier ones left there. Entries with an empty body compare one more frame with nothing
    // touched.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"a look changed", [&] { LookOf(*fighters[0]).SetLook("unit.mage"); }},
        {"two looks swapped",
         [&] {
             // Fighter 1 was an orc and fighter 2 a knight. Both batches keep three instances
             // while their members change, orcs 1, 4, 7 becoming 2, 4, 7, which a check of sizes
             // alone would miss.
             LookOf(*fighters[1]).SetLook("unit.knight");
             LookOf(*fighters[2]).SetLook("mob.orc");
         }},
        {"a look sorting first appeared", [&] { LookOf(*fighters[3]).SetLook("arrow"); }},
        {"that look went again", [&] { LookOf(*fighters[3]).SetLook("unit.archer"); }},
        {"a whole look went",
         [&] {
             // After the swap these are fighters 2, 4 and 7. Moving them together leaves mob.orc
             // without an instance until the last entry brings one back.
             for (GameObject* f : fighters) {
                 if (LookOf(*f).Look() == "mob.orc")
                     LookOf(*f).SetLook("mob.orc_archer");
             }
         }},
        {"a model hidden", [&] { LookOf(*fighters[4]).SetVisible(false); }},
        {"a model shown", [&] { LookOf(*fighters[4]).SetVisible(true); }},
        {"a model disabled", [&] { LookOf(*fighters[5]).SetEnabled(false); }},
        {"a model enabled", [&] { LookOf(*fighters[5]).SetEnabled(true); }},
        {"tint, team colour and size changed",
         [&] {
             LookOf(*fighters[6]).SetTint({0.5f, 0.5f, 0.5f, 1});
             LookOf(*fighters[6]).SetTeamColor({0, 1, 0, 1});
             LookOf(*fighters[6]).SetSize(1.5f);
         }},
        {"a team colour cleared", [&] { LookOf(*fighters[6]).ClearTeamColor(); }},
        {"a fighter moved",
         [&] {
             // From {14, 0, 0}. Nothing is set on the model itself; the new place reaches it
             // through its parent.
             fighters[7]->transform().SetPosition({3, 0, 9});
         }},
        {"a fighter turned and scaled",
         [&] {
             fighters[7]->transform().SetEulerAngles({0, 35, 0});
             fighters[7]->transform().SetLocalScale({1, 2, 1});
         }},
        {"walking", [&] { AnimatorOf(*fighters[8]).SetBool(MotionParameters::kMoving, true); }},
        {"fighting", [&] { AnimatorOf(*fighters[1]).SetBool(MotionParameters::kAttacking, true); }},
        {"walking slower", [&] { AnimatorOf(*fighters[8]).SetSpeed(0.5f); }},
        {"standing", [&] { AnimatorOf(*fighters[8]).SetBool(MotionParameters::kMoving, false); }},
        {"an animator destroyed", [&] { world.Destroy(AnimatorOf(*fighters[1])); }},
        {"a walking animator added on the fighter's root",
         [&] { fighters[1]->AddComponent<Animator>()->SetBool(MotionParameters::kMoving, true); }},
        {"an effect look playing", [&] { explosion.GetComponent<ParticleEffect>()->Play(); }},
        {"an effect look half way", [&] {}},
        {"a glow playing", [&] { glow.GetComponent<ParticleEffect>()->Play(); }},
        {"the glow disabled", [&] { glow.GetComponent<ParticleEffect>()->SetEnabled(false); }},
        {"the glow enabled", [&] { glow.GetComponent<ParticleEffect>()->SetEnabled(true); }},
        {"the glow stopped", [&] { glow.GetComponent<ParticleEffect>()->Stop(); }},
        {"a fighter destroyed", [&] { world.Destroy(*fighters[2]); }},
        {"a fighter of another look in its slot",
         [&] {
             // Fighter 2 was destroyed one entry earlier and a frame has passed since. It was a
             // mob.orc_archer by then, so a batch remembered for the old object would be the wrong
             // one for the new.
             fighters[2] = &Fighter("New", "mob.orc", {1, 0, 1});
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ExpectKeptEqualsFresh(what);
    }
}

// Destruction asked for during a frame hides the object at once, before the frame ends.
TEST_F(RenderSnapshotEmitTest, ObjectsAndPartsAskedToBeDestroyedAreNotDrawn) {
    // Four things drawn by different routes: a look on a child, a look on the object itself,
    // sparks, and the box of a bare collider. Fighter and banner share a look, so its batch goes
    // only if destroying an object and destroying a component both take effect.
    GameObject& fighter = Fighter("Fighter", "unit.archer", {});
    GameObject& other = world.CreateObject("Banner");
    other.AddComponent<Renderable>("unit.archer");
    GameObject& spark = world.CreateObject("Spark");
    spark.AddComponent<ParticleEffect>()->SetLooping(true);
    spark.GetComponent<ParticleEffect>()->Play();
    GameObject& crate = world.CreateObject("Crate");
    crate.AddComponent<BoxCollider>();
    ExpectKeptEqualsFresh("building the scene");
    // Without these checks, something that was never drawn would pass as gone at the end. The
    // single box is the crate's; the fighter's collider is covered.
    ASSERT_EQ(snapshot.Find("unit.archer")->instances.size(), 2u);
    ASSERT_EQ(snapshot.bursts.size(), 1u);
    ASSERT_EQ(snapshot.Find("box")->instances.size(), 1u);

    world.Destroy(fighter);
    world.Destroy(*other.GetComponent<Renderable>());
    world.Destroy(*spark.GetComponent<ParticleEffect>());
    world.Destroy(crate);
    ExpectKeptEqualsFresh("destruction asked for", false);
    EXPECT_EQ(snapshot.Find("unit.archer"), nullptr);
    EXPECT_TRUE(snapshot.bursts.empty());
    EXPECT_EQ(snapshot.Find("box"), nullptr);
}

// The pose of a model read through the flags kept at the animator's revision equals the pose read
// afresh from the animator every frame, through every change an animator can see. Two animators
// take the same changes; one is read with its memory kept, the other with its flags forgotten
// before each reading.
TEST(MotionPoseFlags, KeptFlagsGiveThePosesOfAFreshReadingThroughEveryChange) {
    World world;
    FrameDriver frames{world};
    // The first two get the same calls at the same moments and differ in how they are read. The
    // third waits for the switch at the end.
    Animator& kept = *world.CreateObject("Kept").AddComponent<Animator>();
    Animator& plain = *world.CreateObject("Plain").AddComponent<Animator>();
    Animator& other = *world.CreateObject("Other").AddComponent<Animator>();
    other.SetBool(MotionParameters::kMoving, true);
    MotionMemory keptMemory, plainMemory;
    Animator* read = &kept;  // which animator the kept memory reads

    using Change = std::function<void(Animator&)>;
    // Order matters: the first play enters the attack state, the second repeats it without
    // restarting, the third restarts it. The play and the trigger that follow "dying" arrive while
    // that flag is still set.
    const std::vector<std::pair<std::string, Change>> changes = {
        {"nothing", [](Animator&) {}},
        {"walking", [](Animator& a) { a.SetBool(MotionParameters::kMoving, true); }},
        {"walking slower", [](Animator& a) { a.SetSpeed(0.5f); }},
        {"fighting", [](Animator& a) { a.SetBool(MotionParameters::kAttacking, true); }},
        {"a blow by trigger", [](Animator& a) { a.SetTrigger(MotionParameters::kAttack); }},
        {"the blow going on", [](Animator&) {}},
        {"another trigger while lunging", [](Animator& a) { a.SetTrigger(MotionParameters::kAttack); }},
        {"a trigger reset before it was seen",
         [](Animator& a) {
             // Set and taken back with no reading in between, so the animator has been touched
             // twice yet holds no trigger.
             a.SetTrigger(MotionParameters::kAttack);
             a.ResetTrigger(MotionParameters::kAttack);
         }},
        {"a blow by the attack state", [](Animator& a) { a.Play(MotionParameters::kAttack); }},
        {"the same state again, not from its start",
         [](Animator& a) { a.Play(MotionParameters::kAttack, false); }},
        {"the attack state from its start", [](Animator& a) { a.Play(MotionParameters::kAttack); }},
        {"another state", [](Animator& a) { a.Play("Idle"); }},
        {"a flag of another kind refused", [](Animator& a) { a.SetInteger(MotionParameters::kMoving, 3); }},
        {"an unrelated parameter", [](Animator& a) { a.SetFloat("blend", 0.25f); }},
        {"dying", [](Animator& a) { a.SetBool(MotionParameters::kDying, true); }},
        {"a play while dying", [](Animator& a) { a.Play(MotionParameters::kAttack); }},
        {"a trigger while dying", [](Animator& a) { a.SetTrigger(MotionParameters::kAttack); }},
        {"lying", [](Animator&) {}},
        {"up again", [](Animator& a) { a.SetBool(MotionParameters::kDying, false); }},
        {"standing",
         [](Animator& a) {
             // Both flags have been on since early in the list, underneath the blows and the fall;
             // this is the first time they are cleared.
             a.SetBool(MotionParameters::kMoving, false);
             a.SetBool(MotionParameters::kAttacking, false);
         }},
    };
    auto expectSamePose = [&](const std::string& after) {
        // Twelve frames for each change compare a motion while it runs, not just as it starts. A
        // failed ASSERT leaves this lambda, not the test, so the next change is still tried.
        for (int frame = 0; frame < 12; ++frame) {
            frames.Frames(1);
            const double now = world.time().time;
            const MotionPose a = PoseFor(*read, keptMemory, now, 0.3f);
            plainMemory.readRevision = 0;  // read every flag, play and trigger afresh
            const MotionPose b = PoseFor(plain, plainMemory, now, 0.3f);
            // Bit for bit, since both readings should put the same values through the same
            // arithmetic; a tolerance could hide a slight shift in timing.
            ASSERT_TRUE(SameBits(a.offset, b.offset) && SameBits(a.pitchDegrees, b.pitchDegrees))
                << "frame " << frame << " after " << after;
            // Equal poses are not enough: the two readings must also agree on whether the trigger
            // has been used up.
            ASSERT_EQ(read->IsTriggerSet(MotionParameters::kAttack),
                      plain.IsTriggerSet(MotionParameters::kAttack))
                << after;
        }
    };
    for (const auto& [what, change] : changes) {
        change(kept);
        change(plain);
        expectSamePose(what);
    }

    // The memory kept walking flags, then reads another animator that stands (as when a model's
    // animator is replaced): it must stand too.
    frames.Seconds(2);  // every blow over
    // Set on this animator alone; plain goes on standing and is the measure for the one read next.
    kept.SetBool(MotionParameters::kMoving, true);
    frames.Frames(1);
    // Makes sure the memory holds a walking pose right before the switch. With a resting one, the
    // check below would prove nothing.
    ASSERT_FALSE(PoseFor(kept, keptMemory, world.time().time, 0.3f).IsRest());
    other.SetBool(MotionParameters::kMoving, false);
    // Plain still has the 0.5 from "walking slower"; a different speed should not be what tells
    // the two apart.
    other.SetSpeed(plain.Speed());
    read = &other;
    expectSamePose("reading another animator");
}

}  // namespace
}  // namespace orc
