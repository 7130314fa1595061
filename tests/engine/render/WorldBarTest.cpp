#include "engine/render/WorldBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/WorldBarRegistry.h"

namespace orc {
namespace {

class WorldBarTest : public ::testing::Test {
protected:
    GameObject& Figure(const std::string& name, Transform* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        object.AddComponent<WorldBar>();
        return object;
    }
    std::multiset<std::string> Listed() {
        std::multiset<std::string> names;
        for (const WorldBar* bar : world.System<WorldBarRegistry>().Bars())
            names.insert(bar->gameObject().Name());
        return names;
    }
    using Names = std::multiset<std::string>;

    World world;
    FrameDriver frames{world};
};

TEST_F(WorldBarTest, TheListFollowsActivationEnablingAndDestruction) {
    GameObject& squad = world.CreateObject("Squad");
    Figure("A", &squad.transform());
    GameObject& b = Figure("B", &squad.transform());
    GameObject& c = Figure("C");
    EXPECT_EQ(Listed(), (Names{"A", "B", "C"}));

    // A whole subtree going out (a fighter going back to its pool) takes its bars with it.
    squad.SetActive(false);
    EXPECT_EQ(Listed(), (Names{"C"}));
    c.GetComponent<WorldBar>()->SetEnabled(false);
    EXPECT_EQ(Listed(), Names{});
    // A bar made on an inactive object waits for it.
    Figure("D", &squad.transform());
    EXPECT_EQ(Listed(), Names{});

    squad.SetActive(true);
    c.GetComponent<WorldBar>()->SetEnabled(true);
    EXPECT_EQ(Listed(), (Names{"A", "B", "C", "D"}));
    // Enabling twice, or enabling an object already active, lists nobody twice.
    c.GetComponent<WorldBar>()->SetEnabled(true);
    squad.SetActive(true);
    EXPECT_EQ(Listed(), (Names{"A", "B", "C", "D"}));

    // Hidden is not unlisted: the drawing skips it, the list keeps it for when it shows again.
    b.GetComponent<WorldBar>()->SetVisible(false);
    EXPECT_EQ(Listed(), (Names{"A", "B", "C", "D"}));

    // Destroyed ones leave at the end of the frame, before anything is drawn.
    world.Destroy(*b.GetComponent<WorldBar>());
    frames.Frames(1);
    EXPECT_EQ(Listed(), (Names{"A", "C", "D"}));
    world.Destroy(squad);
    frames.Frames(1);
    EXPECT_EQ(Listed(), (Names{"C"}));
}

// Bars leave from anywhere in the list and come back in any order, as a crowd of fighters goes
// in and out of its pools: the list holds exactly the active ones throughout.
TEST_F(WorldBarTest, ACrowdComingAndGoingLeavesExactlyTheActiveOnes) {
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 60; ++i)
        crowd.push_back(&Figure("F" + std::to_string(i)));
    std::vector<bool> active(crowd.size(), true);
    std::uint32_t state = 12345;
    for (int round = 0; round < 400; ++round) {
        state = state * 1664525u + 1013904223u;
        const std::size_t i = (state >> 8) % crowd.size();
        active[i] = !active[i];
        crowd[i]->SetActive(active[i]);
    }
    Names expected;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        if (active[i])
            expected.insert(crowd[i]->Name());
    }
    EXPECT_EQ(Listed(), expected);
}

TEST_F(WorldBarTest, ValuesAreKeptWithinWhatCanBeDrawn) {
    WorldBar& bar = *Figure("Bar").GetComponent<WorldBar>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float in, kept;
    } fractions[] = {{0.25f, 0.25f}, {-3.0f, 0.0f}, {7.0f, 1.0f}, {nan, 0.0f}, {inf, 1.0f}};
    for (const auto& f : fractions) {
        bar.SetFraction(f.in);
        EXPECT_EQ(bar.Fraction(), f.kept) << "from " << f.in;
    }

    ScopedLogCapture log;
    bar.SetSize({2.0f, 0.3f});
    for (const Vec2 refused : {Vec2{0.0f, 0.3f}, Vec2{2.0f, -1.0f}, Vec2{nan, 0.3f}, Vec2{2.0f, inf}}) {
        bar.SetSize(refused);
        EXPECT_EQ(bar.Size(), (Vec2{2.0f, 0.3f}));
    }
    EXPECT_EQ(log->Count(LogLevel::Warning), 4);
}

}  // namespace
}  // namespace orc
