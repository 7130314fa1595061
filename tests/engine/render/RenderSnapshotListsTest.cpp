/*
 * Checks which objects get drawn, and in what order, against a reference worked out from the scene
 * itself rather than by another builder. Walk gathers object ids from the scene tree, Drawn brings
 * a snapshot into the same form, and the fixture compares the two after each change, for a builder
 * kept throughout and for a new one. One test reshapes a fixed scene by switching, moving and
 * destroying its parts; the other keeps adding objects in the middle of scene order. The reference
 * is taken anew each time, so a change needs no expected result written beside it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/render/Renderable.h"
#include "tests/engine/render/SnapshotComparison.h"

namespace orc {
namespace {

using render_test::ExpectSameSnapshot;

// What each look's batch and the bursts should hold, in order, found the slow way: one walk over
// the whole scene, depth first, a model where an object's first renderable is shown, sparks where
// its first effect plays, and a grey box (after everything below it) where an object's solid
// collider has no renderable on itself, above or below it.
struct Expected {
    // Ids in drawing order under each look. The map sorts the looks itself, so comparing two of
    // these says nothing about the order of the batches.
    std::map<std::string, std::vector<ObjectId>> batches;
    std::vector<ObjectId> bursts;
};

// Returns whether this object or something below it has a renderable, so the parent knows if its
// collider is covered; coveredAbove carries the same news downwards. A crate and its lid, both
// bare colliders, give the lid's box first and then the crate's.
bool Walk(const Transform& transform, bool coveredAbove, Expected& out) {
    const GameObject& object = transform.gameObject();
    // An inactive object, or one about to be destroyed, takes its whole subtree out and covers
    // nothing. That is why the gate's own box is drawn while its model sleeps.
    if (!object.ActiveSelf() || object.IsDestroyRequested())
        return false;
    const Renderable* renderable = object.GetComponent<Renderable>();
    const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
    if (renderable != nullptr && renderable->Enabled() && renderable->Visible())
        out.batches[renderable->Look()].push_back(object.Id());
    // A renderable hidden through Visible silences the sparks on its object; one that is merely
    // disabled does not.
    if (effect != nullptr && effect->Enabled() && effect->IsAlive() &&
        (renderable == nullptr || renderable->Visible()))
        out.bursts.push_back(object.Id());
    // Having a renderable is enough to cover, even when it is disabled or hidden and draws
    // nothing.
    const bool covered = coveredAbove || renderable != nullptr;
    bool below = false;
    // The call must stand before the ||. The other way round, once one child had reported a look,
    // the siblings after it would not be walked and their models would be missing from the
    // reference.
    for (const Transform* child : transform.Children())
        below = Walk(*child, covered, out) || below;
    if (!covered && !below) {
        // One entry for each solid collider, so an object with two of them is listed twice.
        for (const Collider* collider : object.GetComponents<Collider>()) {
            if (collider->Enabled() && !collider->IsTrigger())
                out.batches["box"].push_back(object.Id());
        }
    }
    return renderable != nullptr || below;
}

// Goes through scenes and their roots in their own order, with nothing covering a root from above.
// This fixes the order in which ids reach each list.
Expected ExpectedOf(World& world) {
    Expected out;
    for (const SceneManager::SceneData& scene : world.scenes().Scenes()) {
        for (const Transform* root : scene.roots)
            Walk(*root, false, out);
    }
    return out;
}

// Reduces a snapshot to looks and ids. A batch without instances leaves no key here, just as Walk
// makes a key only when it has an id to put under it.
Expected Drawn(const RenderSnapshot& snapshot) {
    Expected out;
    for (const LookBatch& batch : snapshot.batches) {
        for (const RenderInstance& instance : batch.instances)
            out.batches[batch.look].push_back(instance.object);
    }
    for (const ParticleBurst& burst : snapshot.bursts)
        out.bursts.push_back(burst.object);
    return out;
}

class RenderSnapshotListsTest : public ::testing::Test {
protected:
    // One object carrying its own look, with no collider and no separate model child. A null
    // parent makes it a root.
    GameObject& Soldier(const std::string& name, Transform* parent, const std::string& look = "unit.archer") {
        GameObject& object = world.CreateObject(name, parent);
        object.AddComponent<Renderable>(look);
        return object;
    }

    // The builder kept from frame to frame must draw what a walk over the scene finds, in the
    // same order, after every change; so must one that starts afresh.
    void ExpectDrawnAsTheSceneStands(const std::string& after) {
        // Step first, so that requested destruction is finished, then take the reference before
        // either builder runs.
        frames.Frames(1);
        const Expected expected = ExpectedOf(world);
        kept.Build(world, snapshot);
        const Expected drawn = Drawn(snapshot);
        EXPECT_EQ(drawn.batches, expected.batches) << "after " << after;
        EXPECT_EQ(drawn.bursts, expected.bursts) << "after " << after;
        RenderSnapshotBuilder fresh;
        const RenderSnapshot freshSnapshot = fresh.Build(world);
        const Expected fromScratch = Drawn(freshSnapshot);
        EXPECT_EQ(fromScratch.batches, expected.batches) << "after " << after << ", from scratch";
        EXPECT_EQ(fromScratch.bursts, expected.bursts) << "after " << after << ", from scratch";
        // The lists above hold only looks and ids, so the two snapshots are compared with each
        // other as well.
        ExpectSameSnapshot(snapshot, freshSnapshot, after);
    }

    World world;
    FrameDriver frames{world};
    RenderSnapshotBuilder kept;
    RenderSnapshot snapshot;
};

TEST_F(RenderSnapshotListsTest, KeptListsFollowEveryChangeOfTheScene) {
    GameObject& left = world.CreateObject("Left");
    GameObject& right = world.CreateObject("Right");
    std::vector<GameObject*> soldiers;
    // Sides alternate: even places are on the left, odd ones on the right. So soldiers[6] is L3,
    // the last on its side, and soldiers[1] is R0.
    for (int i = 0; i < 4; ++i) {
        soldiers.push_back(&Soldier("L" + std::to_string(i), &left.transform()));
        soldiers.push_back(&Soldier("R" + std::to_string(i), &right.transform(), "unit.knight"));
    }
    // Put to sleep before the first picture, so the kept builder first meets it active when a
    // later change wakes it.
    GameObject& pooled = Soldier("Pooled arrow", &left.transform(), "arrow");
    pooled.SetActive(false);
    GameObject& crate = world.CreateObject("Crate");
    // Crate and lid have no look, so both show as boxes until a model is hung below the crate.
    // That model covers the crate but not the lid, which is its sibling.
    crate.AddComponent<BoxCollider>();
    world.CreateObject("Lid", &crate.transform()).AddComponent<BoxCollider>();
    // Its look is the name the collider boxes go under, so models and boxes share one batch. At
    // the start it holds lid, crate, this one and the gate, in that order.
    GameObject& boxed = Soldier("Boxed", nullptr, "box");
    // A tower drawn by a renderable of its own, and a gate whose look hangs below it, asleep.
    GameObject& tower = Soldier("Tower", nullptr, "building.castle");
    // This collider stays covered for long: first by the tower's own renderable, even disabled,
    // then, once that is destroyed, by the gate's look hung below. Its box appears when that look
    // is taken away too.
    tower.AddComponent<BoxCollider>();
    GameObject& gate = world.CreateObject("Gate");
    gate.AddComponent<BoxCollider>();
    GameObject& gateModel = Soldier("Gate model", &gate.transform(), "prop.fence");
    gateModel.SetActive(false);
    GameObject& spark = world.CreateObject("Spark", &right.transform());
    spark.AddComponent<ParticleEffect>()->SetLooping(true);
    spark.GetComponent<ParticleEffect>()->Play();
    ExpectDrawnAsTheSceneStands("building the scene");

    // The changes build on each other, so moving or removing an entry alters what later ones test.
    // Several come in pairs that undo each other, to catch a list that follows a change one way
    // but not back.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a pooled object coming back", [&] { pooled.SetActive(true); }},
        {"a pooled object going back", [&] { pooled.SetActive(false); }},
        {"a soldier put first among its siblings", [&] { soldiers[6]->transform().SetAsFirstSibling(); }},
        {"a side put first among the roots", [&] { right.transform().SetAsFirstSibling(); }},
        {"a pooled arrow switched on and off many times between two pictures",
         [&] {
             // Ends asleep, as it began, so 10,000 switches must leave the picture as it was.
             for (int i = 0; i < 5000; ++i) {
                 pooled.SetActive(true);
                 pooled.SetActive(false);
             }
         }},
        {"the gate's look woken below it", [&] { gateModel.SetActive(true); }},
        {"the gate's look put to sleep again", [&] { gateModel.SetActive(false); }},
        {"the gate's look disabled, then woken",
         [&] {
             // Disabled before waking, so the gate loses its box without gaining a fence: the look
             // covers it but is not drawn until the next change.
             gateModel.GetComponent<Renderable>()->SetEnabled(false);
             gateModel.SetActive(true);
         }},
        {"the gate's look enabled", [&] { gateModel.GetComponent<Renderable>()->SetEnabled(true); }},
        {"the gate's look hung below the tower",
         [&] { gateModel.transform().SetParent(&tower.transform()); }},
        {"the tower's renderable disabled", [&] { tower.GetComponent<Renderable>()->SetEnabled(false); }},
        {"the tower's renderable destroyed", [&] { world.Destroy(*tower.GetComponent<Renderable>()); }},
        {"the tower's look taken from it", [&] { world.Destroy(gateModel); }},
        {"a soldier moved to the other side",
         [&] { soldiers[0]->transform().SetParent(&right.transform()); }},
        {"a whole side hung below a soldier", [&] { left.transform().SetParent(&soldiers[1]->transform()); }},
        {"a side made a root again", [&] { left.transform().SetParent(nullptr); }},
        {"a side deactivated", [&] { right.SetActive(false); }},
        {"a side activated", [&] { right.SetActive(true); }},
        {"a renderable disabled", [&] { soldiers[2]->GetComponent<Renderable>()->SetEnabled(false); }},
        {"a renderable enabled", [&] { soldiers[2]->GetComponent<Renderable>()->SetEnabled(true); }},
        {"a second renderable behind a disabled first",
         [&] {
             // The first renderable speaks for the object, so nothing is drawn for this soldier
             // yet. The mage appears once the next change destroys the first.
             soldiers[3]->GetComponent<Renderable>()->SetEnabled(false);
             soldiers[3]->AddComponent<Renderable>("unit.mage");
         }},
        {"the disabled first renderable destroyed",
         [&] { world.Destroy(*soldiers[3]->GetComponents<Renderable>().front()); }},
        {"a soldier destroyed", [&] { world.Destroy(*soldiers[4]); }},
        {"a soldier created in the destroyed one's place", [&] { Soldier("New", &left.transform()); }},
        {"a model hung below the crate", [&] { Soldier("Crate model", &crate.transform(), "box"); }},
        {"the crate's model deactivated",
         [&] { crate.transform().Find("Crate model")->gameObject().SetActive(false); }},
        {"the crate's model activated",
         [&] { crate.transform().Find("Crate model")->gameObject().SetActive(true); }},
        {"the crate's model disabled, still covering it",
         [&] {
             // The crate still gets no box, since a disabled look covers as well; the lid keeps
             // its own.
             crate.transform()
                 .Find("Crate model")
                 ->gameObject()
                 .GetComponent<Renderable>()
                 ->SetEnabled(false);
         }},
        {"the crate's model destroyed",
         [&] { world.Destroy(crate.transform().Find("Crate model")->gameObject()); }},
        {"a box model hung below a soldier", [&] { boxed.transform().SetParent(&soldiers[5]->transform()); }},
        {"the sparks stopped", [&] { spark.GetComponent<ParticleEffect>()->Stop(); }},
        {"the sparks destroyed and played elsewhere",
         [&] {
             // Both happen before the next frame: the old burst must go and the new one come in
             // the same picture, now from a root instead of a child of the right side.
             world.Destroy(spark);
             GameObject& again = world.CreateObject("Spark again");
             again.AddComponent<ParticleEffect>()->SetLooping(true);
             again.GetComponent<ParticleEffect>()->Play();
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        ExpectDrawnAsTheSceneStands(what);
    }
}

// Each round adds something under the pool, which lies between two roots that stay as they are.
// New ids must therefore land in the middle of scene order, not simply at the end of a list.
TEST_F(RenderSnapshotListsTest, ObjectsMadeAfterTheFirstPictureFindTheirPlace) {
    // Pools that grow while the battle runs: new objects go last under a parent already drawn,
    // with objects before and after them in scene order that stay.
    GameObject& before = Soldier("Before", nullptr, "unit.knight");
    GameObject& pool = world.CreateObject("Pool");
    Soldier("First arrow", &pool.transform(), "arrow");
    // Stands before the arrows added later, so what wakes below it is drawn ahead of them. After
    // round 2 the arrows run: First arrow, Woken 2, Arrow 0, Volley part 1.
    GameObject& asleep = world.CreateObject("Asleep", &pool.transform());
    asleep.SetActive(false);
    GameObject& after = Soldier("After", nullptr, "unit.knight");
    after.AddComponent<BoxCollider>();
    Soldier("Below after", &after.transform(), "unit.mage");
    (void)before;
    ExpectDrawnAsTheSceneStands("building the scene");

    std::vector<GameObject*> arrows;
    // Twelve rounds run through the four cases three times, each time on a larger scene.
    for (int round = 0; round < 12; ++round) {
        const std::string n = std::to_string(round);
        switch (round % 4) {
            case 0:  // one more arrow
                arrows.push_back(&Soldier("Arrow " + n, &pool.transform(), "arrow"));
                break;
            case 1: {  // a new object with new parts, made in one go
                GameObject& volley = Soldier("Volley " + n, &pool.transform(), "effect.magic");
                Soldier("Volley part " + n, &volley.transform(), "arrow");
                GameObject& spark = world.CreateObject("Volley spark " + n, &volley.transform());
                // Not set to loop, so it may end in a later round. The reference asks IsAlive each
                // time and needs no fixed length.
                spark.AddComponent<ParticleEffect>()->Play();
                break;
            }
            case 2:  // below an object that was made asleep before the first picture
                Soldier("Woken " + n, &asleep.transform(), "arrow");
                // True in rounds 2 and 10, false in round 6. The parent wakes with one arrow,
                // sleeps again as a second is added, and wakes with three.
                asleep.SetActive(round % 8 == 2);
                break;
            case 3:  // below a new parent that itself draws nothing, and an old arrow given back
                Soldier("Deep " + n, &world.CreateObject("Holder " + n, &pool.transform()).transform(),
                        "arrow");
                // Case 0 adds one arrow and this case removes it three rounds later (Arrow 0 in
                // round 3, Arrow 4 in round 7), so the vector is not empty here. The erase drops
                // the pointer before the object goes.
                world.Destroy(*arrows.front());
                arrows.erase(arrows.begin());
                break;
        }
        ExpectDrawnAsTheSceneStands("round " + n);
    }
}

}  // namespace
}  // namespace orc
