/*
 * Checks how scenes are loaded, replaced, added and unloaded by build index, and how templates
 * build object trees from a registered path. The fixture registers four scenes, each building one
 * marked root object named after its index, and records every index the SceneLoaded signal
 * reports. Asynchronous operations make progress only as the driver runs frames, so the tests step
 * frames and read the operation in between. The template test needs no frames, since Instantiate
 * returns the finished tree.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace orc {
namespace {

class Marker : public Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            // The builder runs long after the loop has moved on, so it must hold its own copy of
            // the index.
            world.scenes().Register(i, "Scene" + std::to_string(i), [i](World& w) {
                w.CreateObject("root" + std::to_string(i)).AddComponent<Marker>();
            });
        }
        sceneLoaded = world.scenes().SceneLoaded().Connect([this](int index) { loaded.push_back(index); });
    }
    World world;
    FrameDriver driver{world};
    std::vector<int> loaded;
    // Declared last and so destroyed first, while the list its callback writes to still exists.
    ScopedConnection sceneLoaded;
};

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = world.scenes().LoadSceneAsync(2);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        driver.Frames(1);
        seen.push_back(op->progress);
    }
    // Loading reaches 0.45 and 0.9 in the first two frames, then holds there for the other three
    // because activation is not allowed.
    EXPECT_EQ(seen, (std::vector<float>{0.45f, 0.9f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(loaded.empty());
    op->allowSceneActivation = true;
    driver.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(loaded, (std::vector<int>{2}));
    EXPECT_EQ(world.scenes().ActiveSceneBuildIndex(), 2);
    EXPECT_NE(world.Find("root2"), nullptr);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    world.scenes().LoadScene(1);
    auto& survivor = world.CreateObject("survivor");
    world.scenes().DontDestroyOnLoad(survivor);
    // The Ref reads as false once its object is destroyed, so it can be tested after the load
    // where a raw pointer could not.
    Ref<GameObject> root1 = world.Find("root1");
    world.scenes().LoadScene(3);
    driver.Frames(1);
    EXPECT_FALSE(root1);
    EXPECT_NE(world.Find("survivor"), nullptr);
    EXPECT_EQ(world.scenes().LoadedBuildIndices(), (std::vector<int>{3}));
}

TEST_F(SceneTest, AdditiveLoadAndUnload) {
    world.scenes().LoadScene(2);
    world.scenes().LoadScene(3, LoadSceneMode::Additive);
    EXPECT_EQ(world.scenes().LoadedBuildIndices(), (std::vector<int>{2, 3}));
    // An additive load leaves the earlier scene active.
    EXPECT_EQ(world.scenes().ActiveSceneBuildIndex(), 2);
    auto op = world.scenes().UnloadSceneAsync(2);
    driver.Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.scenes().LoadedBuildIndices(), (std::vector<int>{3}));
    EXPECT_EQ(world.Find("root2"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    ScopedLogCapture log;
    auto op = world.scenes().LoadSceneAsync(9);
    // The operation comes back already done, so code waiting on isDone does not hang on an unknown
    // index.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(log->Count(LogLevel::Error, "build index 9"), 1);
}

TEST(Templates, BuildFreshTreesByNameOrPath) {
    World world;
    world.templates().Register("Effects/Arrow", [](GameObject& root) {
        root.AddComponent<Marker>();
        root.world().CreateObject("Tip", &root.transform());
    });
    auto& parent = world.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject* a = world.templates().Instantiate("Effects/Arrow", &parent.transform(), Vec3{1, 2, 3});
    GameObject* b = world.templates().Instantiate(TemplateRef{"Effects/Arrow"});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The root takes the last part of the path as its name.
    EXPECT_EQ(a->Name(), "Arrow");
    EXPECT_EQ(a->transform().Parent(), &parent.transform());
    // The given position is in world space: under a parent at x = 10 the root still lands at (1,
    // 2, 3), not at (11, 2, 3).
    EXPECT_EQ(a->transform().Position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(a->transform().ChildCount(), 1);
    EXPECT_NE(a->GetComponent<Marker>(), b->GetComponent<Marker>());

    ScopedLogCapture log;
    EXPECT_EQ(world.templates().Instantiate("Misc/Missing"), nullptr);
    EXPECT_TRUE(log->Contains("Misc/Missing"));
}

}  // namespace
}  // namespace orc
