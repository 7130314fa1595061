/*
 * Plays the start of the game through its real scenes and checks which scene opens, what the
 * loading label shows and what remains in the store. A flow test prepares the store, loads the
 * splash or loading scene, advances frames until the target scene is active, then reads the store
 * and often the hub. The last test stands apart and checks scene registration in worlds of its
 * own.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/GameApp.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/support/TempFolder.h"

namespace orc::game {
namespace {

using testing::GameSceneTest;

// Notes each new text of the loading label, late in every frame: after the loading routine ran
// and before a finished load replaces the loading scene.
class LoadingLabelProbe : public Component {
public:
    std::vector<std::string> labels;

protected:
    void LateUpdate() override {
        if (GameObject* object = world().Find("ProgressText")) {
            const std::string& text = object->GetComponent<Text>()->GetText();
            // Repeats are merged, so a label that stands still for many frames gives one entry and
            // the test can demand a strict increase.
            if (labels.empty() || labels.back() != text)
                labels.push_back(text);
        }
    }
};

// The real scenes with the shipped data, from the splash or the loading scene on.
class SceneFlowTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // The loader returns an error when it fails, so an empty result means success. The
        // catalogue has to be in place before a test loads its first scene.
        ASSERT_FALSE(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()).has_value());
        // Connected before any scene is loaded, so the record includes the first one.
        sceneLoaded = world.scenes().SceneLoaded().Connect([this](int index) { loaded.push_back(index); });
        GameObject& probeObject = world.CreateObject("Probe");
        // Without this the probe would go away with the scene it was created in, before the
        // loading label appears.
        world.scenes().DontDestroyOnLoad(probeObject);
        probe = probeObject.AddComponent<LoadingLabelProbe>();
    }
    void TearDown() override {
        // The base goes first, so the catalogue is still installed while the base fixture tears
        // down.
        GameSceneTest::TearDown();
        GameResourcesDatabase::Uninstall();
    }

    bool RunUntilScene(int scene, double maxSeconds) {
        return driver.Until([&] { return world.scenes().ActiveSceneBuildIndex() == scene; }, maxSeconds);
    }

    std::vector<int> loaded;
    ScopedConnection sceneLoaded;
    LoadingLabelProbe* probe = nullptr;
};

TEST_F(SceneFlowTest, FirstStartGoesFromTheSplashThroughLoadingToLevelZero) {
    // Left by some other version: no version key at all.
    store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAmount":99999}})");
    store->SetInt("NextLevelToBeat", 4);
    world.scenes().LoadScene(Scenes::Splash);
    // Just short of the splash's end: it must still show here, yet the game scene must be reached
    // within one more second.
    driver.Seconds(2.95);
    EXPECT_EQ(world.scenes().ActiveSceneBuildIndex(), Scenes::Splash);

    ASSERT_TRUE(RunUntilScene(Scenes::Game, 1.0));
    EXPECT_EQ(loaded, (std::vector<int>{Scenes::Splash, Scenes::Loading, Scenes::Game}));
    // The bar follows the load and the level's mesh built meanwhile: how far it gets on the way
    // depends on the worker's pace, but it only moves forward and ends full.
    ASSERT_GE(probe->labels.size(), 2u);
    EXPECT_EQ(probe->labels.front(), "0%");
    EXPECT_EQ(probe->labels.back(), "100%");
    // The conversion reads the leading digits and stops at the percent sign, so the labels compare
    // as numbers.
    for (std::size_t i = 1; i < probe->labels.size(); ++i)
        EXPECT_LT(std::stoi(probe->labels[i - 1]), std::stoi(probe->labels[i])) << i;

    EXPECT_EQ(store->GetString("PlayerPrefsVer"), "0.6");
    EXPECT_FALSE(store->HasKey("NextLevelToBeat"));
    EXPECT_EQ(store->GetInt("FirstLoad"), 1);
    EXPECT_EQ(store->GetInt("ActiveLevel"), 1);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 0);
    EXPECT_EQ(store->GetInt("DifficultyLevel", -1), 0);

    // The scene has only just become active; its level starts in the next frame.
    driver.Frames(1);
    GlobalControl* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->AllLevels().size(), static_cast<std::size_t>(GameResourcesDatabase::GetLevelsCount()));
    EXPECT_EQ(hub->CurrentLevelIndex(), 0);
    EXPECT_EQ(hub->CurrentDifficulty(), Enums::LevelDifficulty::Normal);
    // The starting amount, not the 99999 stored above, which shows that the old resources were
    // wiped as well.
    EXPECT_EQ(hub->GetGameResource(Enums::ResourceType::Gold)->GetResourceAmount(), 200);
    EXPECT_EQ(store->GetInt("BetaPanelShown"), 1);
}

TEST_F(SceneFlowTest, AnOlderStoreVersionIsWipedAndStartsAsAFirstStart) {
    WriteRunKeys(/*currentLevel=*/3, /*difficulty=*/2);
    store->SetString("PlayerPrefsVer", "0.5");
    store->SetInt("BetaPanelShown", 1);
    world.scenes().LoadScene(Scenes::Loading);
    ASSERT_TRUE(RunUntilScene(Scenes::Game, 1.0));
    EXPECT_EQ(store->GetString("PlayerPrefsVer"), "0.6");
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 0);
    EXPECT_EQ(store->GetInt("DifficultyLevel", -1), 0);
    // Read on arrival, before the game scene runs another frame. The first-start test finds this
    // key set one frame later, so an extra frame here could hide whether the wipe removed it.
    EXPECT_FALSE(store->HasKey("BetaPanelShown"));
}

TEST_F(SceneFlowTest, ADamagedVersionKeyIsSetAsideAndTheSaveIsKept) {
    WriteRunKeys(/*currentLevel=*/2, /*difficulty=*/1);
    // A number where the version text belongs. Unlike an older version text, this does not wipe
    // the store: the value moves to a key with an added suffix, a proper version is written, and
    // the run's level 2 survives.
    store->SetInt("PlayerPrefsVer", 6);
    store->SetInt("BetaPanelShown", 1);
    world.scenes().LoadScene(Scenes::Loading);
    ASSERT_TRUE(RunUntilScene(Scenes::Game, 1.0));
    EXPECT_EQ(store->GetString("PlayerPrefsVer"), "0.6");
    EXPECT_EQ(store->GetInt("PlayerPrefsVer.unreadable"), 6);
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 2);
    EXPECT_EQ(store->GetInt("BetaPanelShown"), 1);
}

TEST_F(SceneFlowTest, ALevelRunUnderWayOpensTheGameSceneAndKeepsTheSave) {
    WriteRunKeys(/*currentLevel=*/2, /*difficulty=*/1);
    store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAmount":640}})");
    world.scenes().LoadScene(Scenes::Loading);
    ASSERT_TRUE(RunUntilScene(Scenes::Game, 1.0));
    driver.Frames(1);
    ASSERT_NE(Hub(), nullptr);
    EXPECT_EQ(Hub()->CurrentLevelIndex(), 2);
    // Stored difficulty 1 is Epic, as 0 is Normal in the first-start test.
    EXPECT_EQ(Hub()->CurrentDifficulty(), Enums::LevelDifficulty::Epic);
    // A fresh start would give 200, so 640 can only come from the stored resources.
    EXPECT_EQ(Hub()->GetGameResource(Enums::ResourceType::Gold)->GetResourceAmount(), 640);
}

TEST_F(SceneFlowTest, WithoutAnActiveLevelTheStageMapOpens) {
    WriteRunKeys();
    // The helper writes the keys of a run under way; removing these two leaves a current store
    // with no level to resume.
    store->DeleteKey("ActiveLevel");
    store->DeleteKey("CurrentLevel");
    world.scenes().LoadScene(Scenes::Loading);
    ASSERT_TRUE(RunUntilScene(Scenes::StageMap, 1.0));
    EXPECT_EQ(loaded, (std::vector<int>{Scenes::Loading, Scenes::StageMap}));
    // Opening the map must not start a run by itself, so both keys stay absent.
    EXPECT_FALSE(store->HasKey("ActiveLevel"));
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    EXPECT_EQ(Hub(), nullptr);
}

TEST(RegisterGameTest, RegistersTheFourScenesOrNothingWhenTheDataIsBroken) {
    ScopedLogCapture log;
    const test::TempFolder emptyFolder("register-game-empty");
    const std::filesystem::path& broken = emptyFolder.Path();
    {
        World world;
        // Registration reports failure as a non-empty text and is all or nothing: no scene may be
        // left behind after an error.
        const std::string error = RegisterGame(world, {broken, broken});
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(world.scenes().SceneCountInBuildSettings(), 0);
    }
    {
        World world;
        // Only the first folder has to hold data; an empty second one is accepted without an
        // error.
        EXPECT_EQ(RegisterGame(world, {DefaultAuthoredDataDir(), broken}), "");
        EXPECT_EQ(world.scenes().SceneCountInBuildSettings(), 4);
        for (int index : {Scenes::Splash, Scenes::Loading, Scenes::StageMap, Scenes::Game})
            EXPECT_TRUE(world.scenes().IsRegistered(index));
    }
    // The installed catalogue is global and outlives both worlds, and this test has no fixture to
    // remove it, so later tests depend on this call.
    GameResourcesDatabase::Uninstall();
}

}  // namespace
}  // namespace orc::game
