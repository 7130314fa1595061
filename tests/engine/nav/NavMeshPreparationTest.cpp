// A level's mesh built on a worker thread ahead of the level's start, and taken by the build that
// follows only when it is exactly the mesh that build asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshBuildTask.h"
#include "engine/nav/NavigationWorld.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/support/TempFolder.h"

namespace orc {
namespace {

// The box position is a parameter so that a test can make an input that differs from the default
// in one number.
NavMeshInput Yard(float boxX = 20.0f) {
    NavMeshInput input;
    input.groundRects.push_back(nav_test::Field(40.0f));
    input.boxes.push_back({{boxX, 0.0f, 20.0f}, 3.0f, 1.0f, 0.4f, {}});
    input.circles.push_back({{10.0f, 0.0f, 30.0f}, 2.0f, {}});
    return input;
}

// The existence check comes first because is_empty reports an error for a missing path. A folder
// that was never created therefore counts as holding nothing, and the error_code overloads keep
// both calls from throwing.
bool FolderHoldsFiles(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::exists(folder, ignored) && !std::filesystem::is_empty(folder, ignored);
}

// The navigation reference points into the world, so the world has to be declared, and thus
// constructed, first.
class NavMeshPreparationTest : public ::testing::Test {
protected:
    World world;
    NavigationWorld& navigation = world.System<NavigationWorld>();
    test::TempFolder folder{"navprepare"};
    ScopedLogCapture log;
};

TEST_F(NavMeshPreparationTest, TheBuildOfThePreparedInputTakesThePreparedMeshWhichIsTheBuiltOne) {
    navigation.SetMeshCacheFolder(folder / "worker");
    navigation.Prepare(Yard());
    EXPECT_TRUE(navigation.IsPreparing());
    EXPECT_FALSE(navigation.HasMesh());  // nothing changes before the level asks for it
    // The worker writes its cache file in its own time, so the folder can be checked only once it
    // has finished.
    navigation.WaitForPreparation();
    EXPECT_FLOAT_EQ(navigation.PreparationProgress(), 1.0f);
    EXPECT_TRUE(FolderHoldsFiles(folder / "worker"));  // the worker kept what it built

    // Had the build made the mesh again, it would keep it in the folder it now has.
    navigation.SetMeshCacheFolder(folder / "later");
    ASSERT_TRUE(navigation.Build(Yard()));
    EXPECT_FALSE(FolderHoldsFiles(folder / "later"));
    EXPECT_FALSE(navigation.IsPreparing());
    // Comparing tile bytes with a direct build shows that the mesh made on the worker does not
    // differ from one made on the calling thread.
    EXPECT_EQ(navigation.MeshTile(), NavMeshBuilder::Build(Yard()).tileData);
    ASSERT_NE(navigation.Crowd(), nullptr);

    // Taken once: the next build of the same input builds again.
    ASSERT_TRUE(navigation.Build(Yard()));
    EXPECT_TRUE(FolderHoldsFiles(folder / "later"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(NavMeshPreparationTest, ABuildOfAnyOtherInputOrSettingDropsThePreparationAndBuildsWhatItAsks) {
    // Each case differs from the prepared build in one respect: the box stands half a unit further
    // along x, or the cell size is another. Either is enough to make the prepared mesh unusable.
    NavMeshBuildSettings finer;
    finer.cellSize = 0.25f;
    struct Case {
        const char* what;
        NavMeshInput input;
        NavMeshBuildSettings settings;
    };
    const Case cases[] = {{"an obstacle moved", Yard(20.5f), {}}, {"another cell size", Yard(), finer}};
    for (const Case& c : cases) {
        // There is no wait between the two calls, so the build may find the worker still busy with
        // a mesh that is no longer wanted.
        navigation.Prepare(Yard());
        ASSERT_TRUE(navigation.Build(c.input, c.settings)) << c.what;
        EXPECT_FALSE(navigation.IsPreparing()) << c.what;
        EXPECT_EQ(navigation.MeshTile(), NavMeshBuilder::Build(c.input, c.settings).tileData) << c.what;
    }
}

TEST_F(NavMeshPreparationTest, AFailedPreparationFailsTheBuildAsABuildHereWouldAndKeepsTheOldMesh) {
    ASSERT_TRUE(navigation.Build(Yard()));
    // This is a copy, so it still holds the first mesh's bytes after the failed build below.
    const std::vector<unsigned char> old = navigation.MeshTile();
    // An input without ground rectangles gives the builder nothing to walk on, and it answers with
    // an error text instead of a mesh.
    const NavMeshInput noGround;
    const std::string expected = NavMeshBuilder::Build(noGround).error;
    ASSERT_FALSE(expected.empty());

    navigation.Prepare(noGround);
    EXPECT_FALSE(navigation.Build(noGround));
    // The worker's error has to reach the caller word for word, as if the build had run here.
    EXPECT_EQ(navigation.LastError(), expected);
    EXPECT_EQ(navigation.MeshTile(), old);
    EXPECT_FALSE(navigation.IsPreparing());
    // At least one error is asked for, so the test does not depend on how many messages a failure
    // writes.
    EXPECT_GE(log->Count(LogLevel::Error), 1);
}

TEST_F(NavMeshPreparationTest, APreparationIsWaitedForWhenReplacedClearedOrItsWorldGoes) {
    navigation.Prepare(Yard());
    navigation.Prepare(Yard(21.0f));  // the first worker is joined before the second starts
    ASSERT_TRUE(navigation.Build(Yard(21.0f)));
    EXPECT_EQ(navigation.MeshTile(), NavMeshBuilder::Build(Yard(21.0f)).tileData);

    navigation.Prepare(Yard());
    navigation.Clear();
    EXPECT_FALSE(navigation.IsPreparing());
    EXPECT_FALSE(navigation.HasMesh());
    // With no preparation held, progress reads as complete rather than as zero.
    EXPECT_FLOAT_EQ(navigation.PreparationProgress(), 1.0f);

    {
        // The world lives in an inner scope so that its destructor runs within the test. Shutdown
        // has to drop the first preparation; the second is started after it, so the destructor
        // meets one that is still held.
        World leaving;
        NavigationWorld& theirs = leaving.System<NavigationWorld>();
        theirs.Prepare(Yard());
        leaving.Shutdown();
        EXPECT_FALSE(theirs.IsPreparing());
        theirs.Prepare(Yard());
    }  // joins its worker: nothing left running on freed memory
}

TEST(NavMeshBuildTaskTest, ReportsProgressToTheEndAndHandsOverWhatItBuilt) {
    ScopedLogCapture log;
    struct Case {
        const char* what;
        NavMeshInput input;
        bool builds;
    };
    const Case cases[] = {{"a yard", Yard(), true}, {"no ground", NavMeshInput{}, false}};
    for (const Case& c : cases) {
        // The task begins work on construction; there is no separate start call. It also remembers
        // its input and settings, which is what Builds compares against.
        NavMeshBuildTask task(c.input, {}, std::nullopt);
        EXPECT_TRUE(task.Builds(c.input, {})) << c.what;
        EXPECT_FALSE(task.Builds(Yard(30.0f), {})) << c.what;
        // Progress may stand still between two readings but must not fall or pass 1. The loop may
        // not run at all if the worker finishes first, so the final value is checked after it.
        float last = 0.0f;
        while (!task.IsFinished()) {
            const float now = task.Progress();
            EXPECT_GE(now, last) << c.what;
            EXPECT_LE(now, 1.0f) << c.what;
            last = now;
        }
        EXPECT_FLOAT_EQ(task.Progress(), 1.0f) << c.what;
        const NavMeshBuildResult result = task.Take();
        EXPECT_EQ(static_cast<bool>(result), c.builds) << c.what;
        // The error text is empty exactly when there is a mesh, so a caller may test either.
        EXPECT_EQ(result.error.empty(), c.builds) << c.what;
    }
}

TEST(NavMeshBuildProgressTest, ABuildMovesItsProgressOnAndEndsAtOneBuiltOrNot) {
    ScopedLogCapture log;
    NavMeshBuildProgress built;
    ASSERT_TRUE(NavMeshBuilder::Build(Yard(), {}, &built));
    EXPECT_FLOAT_EQ(built.Fraction(), 1.0f);
    NavMeshBuildProgress failed;
    NavMeshBuildSettings broken;
    // A negative cell size makes the build fail. Its progress must still end at 1, or a caller
    // waiting for the full fraction would wait for ever.
    broken.cellSize = -1.0f;
    ASSERT_FALSE(NavMeshBuilder::Build(Yard(), broken, &failed));
    EXPECT_FLOAT_EQ(failed.Fraction(), 1.0f);
}

}  // namespace
}  // namespace orc
