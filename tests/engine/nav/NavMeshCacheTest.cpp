/*
 * Checks that a mesh cache keeps built navigation meshes on disk and gives the same mesh whether
 * it builds or reads. The tests send one small level through the cache and compare the result with
 * a direct build by NavMeshBuilder. They tell a read from a build by the voxel grid width, which
 * is 0 after a read and positive after a build. Warnings collected by the log capture show whether
 * a stored file was refused or could not be written.
 */
#include "engine/nav/NavMeshCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "tests/engine/nav/NavTestLevels.h"
#include "tests/support/TempFolder.h"

namespace orc {
namespace {

NavMeshInput Yard() {
    NavMeshInput input;
    input.groundRects.push_back(nav_test::Field(40.0f));
    input.boxes.push_back({{20.0f, 0.0f, 20.0f}, 3.0f, 1.0f, 0.4f, {}});
    input.circles.push_back({{10.0f, 0.0f, 30.0f}, 2.0f, {}});
    return input;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The cache takes its path from the temporary folder, so the folder must stay declared above it:
// members are constructed in the order of declaration.
class NavMeshCacheTest : public ::testing::Test {
protected:
    test::TempFolder folder{"navcache"};
    NavMeshCache cache{folder / "meshes"};
    ScopedLogCapture log;
};

TEST_F(NavMeshCacheTest, ASecondBuildOfTheSameLayoutReadsTheStoredTileAndGivesTheSameMesh) {
    const NavMeshBuildResult built = cache.Build(Yard());
    ASSERT_TRUE(built);
    const std::filesystem::path file = cache.FileFor(Yard(), {});
    ASSERT_TRUE(std::filesystem::exists(file));
    // The reference mesh comes straight from the builder, so it cannot have been read from the
    // file under test.
    const NavMeshBuildResult fresh = NavMeshBuilder::Build(Yard());

    const NavMeshBuildResult cached = cache.Build(Yard());
    ASSERT_TRUE(cached);
    // Read back rather than built: the builder fills in the voxel grid size, a cached read does not.
    EXPECT_EQ(cached.stats.gridWidth, 0);
    EXPECT_EQ(cached.tileData, fresh.tileData);
    EXPECT_EQ(cached.stats.polygonCount, fresh.stats.polygonCount);
    // The probes cover open ground, a spot close to the box, and the centre of the circle, where
    // the answer has to be moved out of the obstacle.
    for (const NavVec3 probe : {NavVec3{5, 0, 5}, NavVec3{20, 0, 21.5f}, NavVec3{10, 0, 30}})
        EXPECT_EQ(cached.mesh->FindNearestPoint(probe), fresh.mesh->FindNearestPoint(probe));
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(NavMeshCacheTest, AMovedObstacleOrAnotherSettingIsBuiltAfreshAndKeptBesideTheOld) {
    ASSERT_TRUE(cache.Build(Yard()));
    NavMeshInput moved = Yard();
    moved.boxes[0].center.x += 0.5f;
    NavMeshBuildSettings finer;
    finer.cellSize = 0.25f;
    // The file name depends on both the input and the settings, so a change to either leads to
    // another file and the stored one stays in place.
    EXPECT_NE(cache.FileFor(moved, {}), cache.FileFor(Yard(), {}));
    EXPECT_NE(cache.FileFor(Yard(), finer), cache.FileFor(Yard(), {}));

    const NavMeshBuildResult rebuilt = cache.Build(moved);
    ASSERT_TRUE(rebuilt);
    EXPECT_GT(rebuilt.stats.gridWidth, 0);  // built, not read
    EXPECT_EQ(rebuilt.tileData, NavMeshBuilder::Build(moved).tileData);
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(Yard(), {})));
    EXPECT_TRUE(std::filesystem::exists(cache.FileFor(moved, {})));
}

TEST_F(NavMeshCacheTest, ADamagedFileIsReportedRebuiltAndWrittenAnew) {
    ASSERT_TRUE(cache.Build(Yard()));
    const std::filesystem::path file = cache.FileFor(Yard(), {});
    const std::string good = ReadAll(file);
    struct Damage {
        const char* name;
        std::string text;
        const char* reported;
    };
    std::string flipped = good;
    // XOR with a non-zero value is certain to change the byte, while the file keeps its length.
    // The fault can then be found by checksum but not by size.
    flipped[flipped.size() - 20] = static_cast<char>(flipped[flipped.size() - 20] ^ 0x5a);
    const Damage cases[] = {
        {"cut short", good.substr(0, good.size() / 2), "cut short"},
        {"a changed tile byte", flipped, "checksum"},
        {"empty", "", "cut short"},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // The temporary stream is closed at the end of this statement, so the damaged text is on
        // disk before the cache opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.text;
        // Without clearing, the warnings of earlier cases would add to the count of exactly one
        // below.
        log->Clear();
        const NavMeshBuildResult result = cache.Build(Yard());
        ASSERT_TRUE(result);
        EXPECT_GT(result.stats.gridWidth, 0);
        EXPECT_EQ(log->Count(LogLevel::Warning, damage.reported), 1);
        EXPECT_TRUE(log->Contains(file.string()));
        // The rewritten file equals the first one byte for byte, so the stored form must not hold
        // anything that differs between two builds of one layout, such as a time.
        EXPECT_EQ(ReadAll(file), good);
    }
}

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenStillGivesTheMesh) {
    // A file where the folder should be.
    std::ofstream(folder / "blocked") << "not a folder";
    NavMeshCache blocked(folder / "blocked");
    const NavMeshBuildResult result = blocked.Build(Yard());
    ASSERT_TRUE(result);
    // A failed write costs a single warning; the mesh itself is still returned.
    EXPECT_EQ(log->Count(LogLevel::Warning, "could not be written"), 1);
}

}  // namespace
}  // namespace orc
