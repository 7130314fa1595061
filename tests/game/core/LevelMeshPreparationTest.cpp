// The loading scene builds the starting level's navigation mesh while it shows; these check that it
// builds the very mesh the level asks for when it starts, and that the level takes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavigationWorld.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/LevelMeshPreparation.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/support/TempFolder.h"

namespace orc::game {
namespace {

bool FolderHoldsFiles(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::exists(folder, ignored) && !std::filesystem::is_empty(folder, ignored);
}

class LevelMeshPreparationTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_FALSE(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()).has_value());
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        GameResourcesDatabase::Uninstall();
    }
    NavigationWorld& Navigation() { return world.System<NavigationWorld>(); }
};

TEST_F(LevelMeshPreparationTest, EveryLevelsInputIsTheOneItsLevelCollectsInTheGameScene) {
    WriteRunKeys();
    SkipShellPrompts();
    world.scenes().LoadScene(Scenes::Game);
    GlobalControl* hub = Hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->AllLevels().size(), static_cast<std::size_t>(GameResourcesDatabase::GetLevelsCount()));
    for (const auto& level : hub->AllLevels()) {
        const int id = level->LevelID();
        const std::optional<NavMeshInput> prepared = LevelNavInput(id);
        ASSERT_TRUE(prepared.has_value()) << "level " << id;
        // As the level collects it when it starts: woken, then read.
        level->gameObject().SetActive(true);
        const NavMeshInput collected = NavigationWorld::CollectInput(level->gameObject());
        level->gameObject().SetActive(false);
        EXPECT_FALSE(collected.boxes.empty()) << "level " << id;
        EXPECT_EQ(NavMeshCache::Describe(*prepared, {}), NavMeshCache::Describe(collected, {}))
            << "level " << id;
    }
    EXPECT_FALSE(LevelNavInput(GameResourcesDatabase::GetLevelsCount() + 1).has_value());
}

TEST_F(LevelMeshPreparationTest, AFirstStartThroughTheLoadingSceneStartsTheLevelOnTheMeshBuiltMeanwhile) {
    const test::TempFolder folder{"levelmesh"};
    Navigation().SetMeshCacheFolder(folder / "loading");
    world.scenes().LoadScene(Scenes::Loading);
    ASSERT_TRUE(driver.Until([&] { return world.scenes().ActiveSceneBuildIndex() == Scenes::Game; }, 1.0));
    // The game scene is built and its level starts next frame; the mesh is ready and kept already.
    EXPECT_TRUE(Navigation().IsPreparing());
    EXPECT_FLOAT_EQ(Navigation().PreparationProgress(), 1.0f);
    EXPECT_TRUE(FolderHoldsFiles(folder / "loading"));
    EXPECT_FALSE(Navigation().HasMesh());

    // A level that built its mesh itself would keep it in the folder it now has.
    Navigation().SetMeshCacheFolder(folder / "game");
    ASSERT_TRUE(driver.Until([&] { return Navigation().HasMesh(); }, 1.0));
    EXPECT_FALSE(FolderHoldsFiles(folder / "game"));
    EXPECT_FALSE(Navigation().IsPreparing());
    const LevelController* level = Hub()->CurrentLevelController();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->LevelID(), 1);
    const NavMeshBuildResult own = NavMeshBuilder::Build(NavigationWorld::CollectInput(level->gameObject()));
    ASSERT_TRUE(own);
    EXPECT_EQ(Navigation().MeshTile(), own.tileData);
}

TEST_F(LevelMeshPreparationTest, TheStartingLevelIsTheStoredOneOrTheFirstWhenThatIsNoLevel) {
    const int levels = GameResourcesDatabase::GetLevelsCount();
    ASSERT_GE(levels, 3);
    struct Case {
        int stored;
        int expected;
    };
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{levels - 1, levels}, Case{levels, 1}, Case{-1, 1}}) {
        store->SetInt("CurrentLevel", c.stored);
        EXPECT_EQ(StartingLevelID(), c.expected) << c.stored;
    }
    store->DeleteKey("CurrentLevel");
    EXPECT_EQ(StartingLevelID(), 1);
}

}  // namespace
}  // namespace orc::game
