// A roster's journal must name every object whose components of its kind changed, since any
// version a reader saw, or say that it no longer reaches back: a reader that mends its own list
// from it keeps whatever the journal leaves out. The hierarchy clock must advance on every change
// that can put objects that stay in another order, and only then.
#include "engine/core/ComponentRoster.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orc {
namespace {

class Part : public Component {};

std::vector<ObjectId> Since(const ComponentRoster<Part>& roster, std::uint64_t version) {
    std::span<const ObjectId> changed;
    EXPECT_TRUE(roster.ChangedSince(version, changed)) << "from version " << version;
    return {changed.begin(), changed.end()};
}

TEST(ComponentRoster, ListsMembersAndJournalsTheirOwnersUntilItNoLongerReachesBack) {
    World world;
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    Part& onA = *a.AddComponent<Part>();
    Part& onB = *b.AddComponent<Part>();
    Part& secondOnB = *b.AddComponent<Part>();
    ComponentRoster<Part> roster;

    roster.Add(onA);
    roster.Add(onB);
    roster.Add(secondOnB);
    roster.Add(onB);  // already a member: listed once, still journaled
    EXPECT_EQ(roster.Members().size(), 3u);
    EXPECT_EQ(Since(roster, 0), (std::vector<ObjectId>{a.Id(), b.Id(), b.Id(), b.Id()}));
    const std::uint64_t seen = roster.Version();
    EXPECT_TRUE(Since(roster, seen).empty());

    roster.Remove(onA);  // the first member leaves, the last takes its place
    roster.Touch(secondOnB);
    EXPECT_FALSE(roster.Contains(onA));
    EXPECT_TRUE(roster.Contains(onB) && roster.Contains(secondOnB));
    EXPECT_EQ(roster.Members().size(), 2u);
    roster.Remove(secondOnB);
    EXPECT_EQ(roster.Members(), std::vector<Part*>{&onB});
    EXPECT_EQ(Since(roster, seen), (std::vector<ObjectId>{a.Id(), b.Id(), b.Id()}));

    std::span<const ObjectId> changed;
    EXPECT_FALSE(roster.ChangedSince(roster.Version() + 1, changed)) << "a version it never had";
    for (std::size_t i = 0; i < 2 * ComponentRoster<Part>::kJournalKept; ++i)
        roster.Touch(onA);
    EXPECT_FALSE(roster.ChangedSince(seen, changed)) << "fallen too far behind";
    const std::uint64_t recent = roster.Version() - ComponentRoster<Part>::kJournalKept;
    EXPECT_EQ(Since(roster, recent).size(), ComponentRoster<Part>::kJournalKept);
    EXPECT_NE(ComponentRoster<Part>().Serial(), roster.Serial());
}

TEST(HierarchyClock, AdvancesOnEveryReorderingAndNotOnMovesMakingOrDestroying) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& other = world.CreateObject("Other");
    GameObject& child = world.CreateObject("Child", &root.transform());
    world.CreateObject("Second child", &root.transform());
    const struct {
        const char* what;
        std::function<void()> change;
        bool advances;
    } cases[] = {
        {"reparented", [&] { child.transform().SetParent(&other.transform()); }, true},
        {"given the parent it has", [&] { child.transform().SetParent(&other.transform()); }, false},
        {"made a root", [&] { child.transform().SetParent(nullptr); }, true},
        {"put first among the roots", [&] { child.transform().SetAsFirstSibling(); }, true},
        {"put back under a parent", [&] { child.transform().SetParent(&root.transform()); }, true},
        {"put last among its siblings", [&] { child.transform().SetAsLastSibling(); }, true},
        {"moved to the lasting scene", [&] { world.scenes().DontDestroyOnLoad(other); }, true},
        {"moved in space",
         [&] {
             child.transform().SetPosition({1, 2, 3});
         },
         false},
        {"switched off", [&] { child.SetActive(false); }, false},
        {"made", [&] { world.CreateObject("New", &root.transform()); }, false},
        {"destroyed", [&] { world.DestroyImmediate(child); }, false},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = Transform::HierarchyClock();
        c.change();
        EXPECT_EQ(Transform::HierarchyClock() != before, c.advances) << c.what;
    }
}

}  // namespace
}  // namespace orc
