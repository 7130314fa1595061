// A watch must hear of every move of a watched object's own transform and of every change of its
// activity, tag, parent or destruction: caches built on it skip everything it does not report.
#include "engine/core/ObjectWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace orc {
namespace {

class ObjectWatchTest : public ::testing::Test {
protected:
    ObjectWatchTest() {
        parent = &world.CreateObject("Parent");
        for (const char* name : {"A", "B", "C"}) {
            objects.push_back(&world.CreateObject(name, &parent->transform()));
            EXPECT_TRUE(watch.Watch(*objects.back()));
        }
        watch.ClearMoved();
    }

    std::vector<std::uint32_t> MovedSorted() const {
        std::vector<std::uint32_t> moved = watch.Moved();
        std::sort(moved.begin(), moved.end());
        return moved;
    }

    World world;
    ObjectWatch watch;
    GameObject* parent = nullptr;
    std::vector<GameObject*> objects;
};

TEST_F(ObjectWatchTest, ReportsEachOwnMoveOnceUntilClearedAndNoMoveOfAParentAlone) {
    const struct {
        const char* what;
        std::function<void(Transform&)> change;
    } moves[] = {
        {"position",
         [](Transform& t) {
             t.SetPosition({1, 2, 3});
         }},
        {"local position",
         [](Transform& t) {
             t.SetLocalPosition({1, 0, 0});
         }},
        {"rotation",
         [](Transform& t) {
             t.SetRotation(Quat::Euler({0, 30, 0}));
         }},
        {"scale",
         [](Transform& t) {
             t.SetLocalScale({2, 2, 2});
         }},
    };
    for (const auto& move : moves) {
        move.change(objects[1]->transform());
        move.change(objects[1]->transform());
        EXPECT_EQ(MovedSorted(), std::vector<std::uint32_t>{1}) << move.what;
        watch.ClearMoved();
        EXPECT_TRUE(watch.Moved().empty()) << move.what;
    }
    parent->transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(watch.Moved().empty()) << "ancestors' moves are the owner's to check";
}

TEST_F(ObjectWatchTest, CountsEveryChangeOfActivityTagParentAndDestruction) {
    GameObject& elsewhere = world.CreateObject("Elsewhere");
    const struct {
        const char* what;
        std::function<void()> change;
        bool counts;
    } cases[] = {
        {"switched off", [&] { objects[0]->SetActive(false); }, true},
        {"switched on", [&] { objects[0]->SetActive(true); }, true},
        {"parent switched off", [&] { parent->SetActive(false); }, true},
        {"parent switched on", [&] { parent->SetActive(true); }, true},
        {"retagged", [&] { objects[1]->SetTag("Other"); }, true},
        {"moved to another parent", [&] { objects[1]->transform().SetParent(&elsewhere.transform()); }, true},
        {"an unwatched object changed", [&] { elsewhere.SetTag("Quiet"); }, false},
        {"destroyed", [&] { world.Destroy(*objects[2]); }, true},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = watch.StateChanges();
        c.change();
        EXPECT_EQ(watch.StateChanges() != before, c.counts) << c.what;
    }
}

TEST_F(ObjectWatchTest, SlotsFollowSwapRemovalAndGoneObjectsLeaveNoTrace) {
    objects[0]->transform().SetPosition({1, 0, 0});
    objects[2]->transform().SetPosition({2, 0, 0});
    // The last object takes the freed slot 0, and its pending move goes with it.
    watch.Unwatch(*objects[0]);
    EXPECT_EQ(watch.WatchedCount(), 2u);
    EXPECT_EQ(MovedSorted(), std::vector<std::uint32_t>{0});
    objects[0]->transform().SetPosition({3, 0, 0});
    EXPECT_EQ(MovedSorted(), std::vector<std::uint32_t>{0}) << "an unwatched object reports nothing";

    // An object destroyed while watched drops out by itself, with its pending move.
    objects[1]->transform().SetPosition({4, 0, 0});
    world.DestroyImmediate(*objects[2]);
    EXPECT_EQ(watch.WatchedCount(), 1u);
    EXPECT_EQ(MovedSorted(), std::vector<std::uint32_t>{0});
    watch.ClearMoved();

    // A second watch is refused while the first holds the object; a watch gone first leaves the
    // objects unwatched, free to be watched again.
    auto other = std::make_unique<ObjectWatch>();
    EXPECT_FALSE(other->Watch(*objects[1]));
    {
        ObjectWatch shortLived;
        EXPECT_TRUE(shortLived.Watch(*objects[0]));
    }
    objects[0]->transform().SetPosition({6, 0, 0});
    EXPECT_TRUE(other->Watch(*objects[0]));
    objects[0]->transform().SetPosition({7, 0, 0});
    EXPECT_EQ(other->Moved(), std::vector<std::uint32_t>{0});
}

}  // namespace
}  // namespace orc
