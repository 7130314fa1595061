/*
 * Runs the game hub inside a simulated scene and checks what it loads from the preference store,
 * what it writes back and when, and how a run ends. A test fills the store, loads the scene and
 * then steps frames; the hub starts with the first frame, so the keys it is to load must be in
 * place by then. After that the tests change the wallet, fire events, pause or shut down the
 * world, and compare the stored texts, the log and the simulated clock.
 */
#include "game/core/GlobalControl.h"

#include <gtest/gtest.h>

#include "game/core/EventStream.h"
#include "game/persistence/JsonDateTime.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using testing::FakeIntroPath;
using testing::GameSceneTest;
using Resource = Enums::ResourceType;

// Time tolerances are multiples of this, because an expired wait is noticed only when a frame
// runs.
constexpr double kFrame = 1.0 / 60.0;
// The saved text of an untouched wallet. It is compared as a string, so the order of the entries
// and the missing spaces count too.
constexpr const char* kStartWallet =
    R"({"Gold":{"resourceType":0,"resourceAmount":200},"Wood":{"resourceType":1,"resourceAmount":450},)"
    R"("Stone":{"resourceType":2,"resourceAmount":120},"Crystals":{"resourceType":3,"resourceAmount":5}})";

// Gives -1 for a kind the hub has no resource for, so a missing entry fails the comparison instead
// of dereferencing null.
int Amount(GlobalControl& hub, Resource type) {
    const GameResource* resource = hub.GetGameResource(type);
    return resource == nullptr ? -1 : resource->GetResourceAmount();
}

class GlobalControlTest : public GameSceneTest {};

TEST_F(GlobalControlTest, FirstStartBuildsTheFreshStateAndOpensLevelZero) {
    WriteRunKeys();
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);

    EXPECT_EQ(Amount(hub, Resource::Gold), 200);
    EXPECT_EQ(Amount(hub, Resource::Wood), 450);
    EXPECT_EQ(Amount(hub, Resource::Stone), 120);
    EXPECT_EQ(Amount(hub, Resource::Crystals), 5);
    EXPECT_EQ(hub.CurrentDifficulty(), Enums::LevelDifficulty::Normal);
    EXPECT_EQ(hub.CurrentLevelIndex(), 0);
    EXPECT_EQ(hub.BaseUnitSpeed(), 10.0f);
    // With no date in the store, both chest dates start at the minimum value, which is saved as
    // year 1.
    EXPECT_TRUE(hub.NextFreeChestDate().IsMinValue());
    EXPECT_TRUE(hub.NextAdChestDate().IsMinValue());
    ASSERT_NE(hub.CurrentLevelController(), nullptr);
    EXPECT_EQ(hub.CurrentLevelController()->LevelID(), 1);
    // LoadGameScene creates the levels inactive, so the active one was switched on by the hub.
    // Index 0 carries level ID 1.
    for (std::size_t i = 0; i < hub.AllLevels().size(); ++i) {
        EXPECT_EQ(hub.AllLevels()[i]->gameObject().ActiveSelf(), i == 0) << "level index " << i;
    }
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 0);
    EXPECT_EQ(store->GetInt("BetaPanelShown"), 1);
    // WriteRunKeys wrote CurrentLevel straight to the store, past the wrapper. Its place in this
    // list therefore shows that the hub wrote it again, while DifficultyLevel was only read. The
    // comparison fixes the order of the keys as well.
    EXPECT_EQ(PlayerPrefsWrapper::ActiveIntKeys(),
              (std::vector<std::string>{"CurrentLevel", "BetaPanelShown"}));
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(GlobalControlTest, SavedLevelAndDifficultyAreResumed) {
    // Index 3 is the fourth level, whose ID is 4, and the stored difficulty 2 stands for Heroic.
    WriteRunKeys(/*currentLevel=*/3, /*difficulty=*/2);
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    EXPECT_EQ(hub.CurrentLevelIndex(), 3);
    EXPECT_EQ(hub.CurrentLevelController()->LevelID(), 4);
    EXPECT_TRUE(hub.CurrentLevelController()->gameObject().ActiveSelf());
    EXPECT_EQ(hub.CurrentDifficulty(), Enums::LevelDifficulty::Heroic);
}

TEST_F(GlobalControlTest, OutOfRangeLevelOrDifficultyFallsBackWithAWarning) {
    // Five levels allow the indices 0 to 4, so 9 is out of range, and 7 matches no difficulty. The
    // level fallback is also written to the store, replacing the 9.
    WriteRunKeys(/*currentLevel=*/9, /*difficulty=*/7);
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    EXPECT_EQ(hub.CurrentLevelIndex(), 0);
    EXPECT_EQ(store->GetInt("CurrentLevel", -1), 0);
    EXPECT_EQ(hub.CurrentDifficulty(), Enums::LevelDifficulty::Normal);
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"CurrentLevel\" holds 9"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"DifficultyLevel\" holds 7"), 1);
}

TEST_F(GlobalControlTest, WithoutIntroTheQueueRunsOneAndTwoSecondsAfterTheSceneStarts) {
    WriteRunKeys();
    LoadGameScene(5);
    driver.Frames(1);
    const double sceneStart = world.time().time;
    // If the line does not appear in time the helper returns -1, which falls far outside the
    // tolerances below.
    const double login = TimeWhenLogged("Start-up action: daily login check", 3.0);
    const double offline = TimeWhenLogged("Start-up action: offline revenue check", 3.0);
    // The first start waits one frame for the beta panel before the queue starts.
    EXPECT_NEAR(login - sceneStart, 1.0, 2.5 * kFrame);
    // No panel frame lies between the two actions, so the tolerance is one frame tighter than for
    // the first.
    EXPECT_NEAR(offline - login, 1.0, 1.5 * kFrame);
    driver.Seconds(3.0);
    EXPECT_EQ(log->Count(LogLevel::Info, "Start-up action:"), 2);

    // The queue is never emptied: every end of an intro runs it again from the start.
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    // The extra frame carries the clock past the one-second mark. The login check has then run a
    // second time, while the offline check is still a second away and stays at one.
    driver.Seconds(1.0 + kFrame);
    EXPECT_EQ(log->Count(LogLevel::Info, "daily login check"), 2);
    EXPECT_EQ(log->Count(LogLevel::Info, "offline revenue check"), 1);
    driver.Seconds(1.0);
    EXPECT_EQ(log->Count(LogLevel::Info, "offline revenue check"), 2);
}

TEST_F(GlobalControlTest, WithAnIntroTheQueueWaitsForItsEnd) {
    WriteRunKeys();
    // With the panel marked as seen, only the intro can be holding the queue back.
    store->SetInt("BetaPanelShown", 1);
    FakeIntroPath* intro = nullptr;
    // The decorator runs while LoadGameScene builds the levels, so the pointer is set when the
    // call returns. Index 0 is the level the hub opens here; an intro on another level would not
    // be the current one.
    LoadGameScene(5, [&intro](GameObject& level, int index) {
        if (index == 0)
            intro = level.AddComponent<FakeIntroPath>();
    });
    // Twice the two seconds the whole queue takes without an intro.
    driver.Seconds(4.0);
    EXPECT_FALSE(log->Contains("Start-up action:"));

    // Cleared before the event fires, so that a listener asking the intro during the event finds
    // it finished.
    intro->playing = false;
    EventStream::FireEvent(Enums::EventTypes::CinematicsStopped);
    const double end = world.time().time;
    const double login = TimeWhenLogged("daily login check", 3.0);
    const double offline = TimeWhenLogged("offline revenue check", 3.0);
    EXPECT_NEAR(login - end, 1.0, 1.5 * kFrame);
    EXPECT_NEAR(offline - end, 2.0, 1.5 * kFrame);
}

TEST_F(GlobalControlTest, SavesEveryThreeSecondsWithTheWalletTextExactly) {
    WriteRunKeys();
    store->SetInt("BetaPanelShown", 1);
    // Play time continues from the stored value: 290 plus the three seconds up to the first save
    // gives the 293 expected below.
    store->SetFloat("GameTime", 290.0f);
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    const double sceneStart = world.time().time;
    hub.AddResource(Resource::Gold, 50);
    hub.SpendResource(Resource::Wood, 50);
    hub.SetLogAllKeysOnSave(true);

    // Nothing has written this key yet, so its first appearance marks the moment of the first
    // save.
    ASSERT_TRUE(driver.Until([&] { return store->HasKey("GameResources"); }, 4.0));
    EXPECT_NEAR(world.time().time - sceneStart, 3.0, 1.5 * kFrame);
    EXPECT_EQ(
        store->GetString("GameResources"),
        R"({"Gold":{"resourceType":0,"resourceAmount":250},"Wood":{"resourceType":1,"resourceAmount":400},)"
        R"("Stone":{"resourceType":2,"resourceAmount":120},"Crystals":{"resourceType":3,"resourceAmount":5}})");
    EXPECT_EQ(store->GetString("FreeChestDate"), "\"0001-01-01T00:00:00\"");
    EXPECT_EQ(store->GetString("AdChestDate"), "\"0001-01-01T00:00:00\"");
    EXPECT_NEAR(store->GetFloat("GameTime"), 293.0f, 0.05f);
    // Only what this run wrote through the wrapper is listed.
    bool listed = false;
    // Both texts must stand in the same log entry, CurrentLevel before GameTime, so two separate
    // lines would not count.
    for (const auto& entry : log->Entries()) {
        const auto level = entry.text.find("CurrentLevel : 0\n");
        const auto time = entry.text.find("GameTime : 293.");
        listed = listed || (level != std::string::npos && time != std::string::npos && level < time);
    }
    EXPECT_TRUE(listed);

    hub.AddResource(Resource::Crystals, 1);
    driver.Seconds(2.9);
    // The colon directly before the 5 keeps amounts such as 250 from matching; only the old
    // Crystals amount fits. The new crystal has to wait for the next save, three seconds after the
    // first.
    EXPECT_NE(store->GetString("GameResources").find("\"resourceAmount\":5}"), std::string::npos);
    driver.Seconds(0.1 + kFrame);
    EXPECT_NE(store->GetString("GameResources").find("\"resourceType\":3,\"resourceAmount\":6}"),
              std::string::npos);
}

TEST_F(GlobalControlTest, AnEarlierBuildsSaveLoadsAndIsWrittenBackUnchanged) {
    // Hand-written in the shape earlier builds saved; the wallet in a different order on purpose.
    const std::string wallet =
        R"({"Crystals":{"resourceType":3,"resourceAmount":42},"Gold":{"resourceType":0,"resourceAmount":1234},)"
        R"("Wood":{"resourceType":1,"resourceAmount":0},"Stone":{"resourceType":2,"resourceAmount":77}})";
    const std::string results = R"({"levelsData":{"Normal":{"1":3,"2":2},"Epic":{"1":4},"Heroic":{}}})";
    // The seven fraction digits and the +02:00 offset must come back exactly, whatever time zone
    // the machine running the test is in.
    const std::string freeChest = "\"2024-03-05T07:08:09.1234567+02:00\"";
    WriteRunKeys(/*currentLevel=*/2, /*difficulty=*/1);
    store->SetInt("BetaPanelShown", 1);
    store->SetString("GameResources", wallet);
    store->SetString("LevelsResultsData", results);
    store->SetString("FreeChestDate", freeChest);
    store->SetString("AdChestDate", "\"0001-01-01T00:00:00\"");

    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    EXPECT_EQ(Amount(hub, Resource::Gold), 1234);
    EXPECT_EQ(Amount(hub, Resource::Crystals), 42);
    EXPECT_EQ(hub.NextFreeChestDate().ToIsoString(), "2024-03-05T07:08:09.1234567+02:00");
    EXPECT_EQ(hub.CurrentDifficulty(), Enums::LevelDifficulty::Epic);

    // Just over one save interval, so the wallet and the dates below were rewritten by the hub and
    // are not merely left from the setup. The wallet also keeps the entry order it was loaded
    // with.
    driver.Seconds(3.1);
    EXPECT_EQ(store->GetString("GameResources"), wallet);
    EXPECT_EQ(store->GetString("FreeChestDate"), freeChest);
    EXPECT_EQ(store->GetString("AdChestDate"), "\"0001-01-01T00:00:00\"");
    EXPECT_EQ(store->GetString("LevelsResultsData"), results);  // not part of the periodic save

    // Results are keyed by level ID within the difficulty: index 2 has ID 3 and difficulty 1 is
    // Epic, so "3":2 joins the Epic group and the earlier entries stay.
    hub.UpdateCurrentLevelResult(2);
    EXPECT_EQ(store->GetString("LevelsResultsData"),
              R"({"levelsData":{"Normal":{"1":3,"2":2},"Epic":{"1":4,"3":2},"Heroic":{}}})");
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(GlobalControlTest, UpdateCurrentLevelResultReplacesTheEarlierStars) {
    WriteRunKeys(/*currentLevel=*/2);
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    hub.UpdateCurrentLevelResult(3);
    // A lower result overwrites too: 3 stars followed by 1 leaves 1, not the better of the two.
    hub.UpdateCurrentLevelResult(1);
    EXPECT_EQ(store->GetString("LevelsResultsData"),
              R"({"levelsData":{"Normal":{"3":1},"Epic":{},"Heroic":{}}})");
    const auto& texts = PlayerPrefsWrapper::ActiveStringKeys();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "LevelsResultsData"), texts.end());
}

TEST_F(GlobalControlTest, DamagedRecordsStartFreshAndAreKeptAsideWhileOthersLoad) {
    WriteRunKeys();
    store->SetInt("BetaPanelShown", 1);
    // Cut off in the middle of a key name, so the text is not valid JSON and no entry can be
    // recovered from it.
    store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAm)");
    store->SetString("FreeChestDate", "\"next tuesday\"");
    // A readable date and readable results next to the damaged records show that each record is
    // loaded on its own.
    store->SetString("AdChestDate", "\"2024-01-02T03:04:05+01:00\"");
    store->SetString("LevelsResultsData", R"({"levelsData":{"Normal":{"1":3},"Epic":{},"Heroic":{}}})");

    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    EXPECT_EQ(Amount(hub, Resource::Gold), 200);
    EXPECT_EQ(Amount(hub, Resource::Crystals), 5);
    EXPECT_TRUE(hub.NextFreeChestDate().IsMinValue());
    EXPECT_EQ(hub.NextAdChestDate().ToIsoString(), "2024-01-02T03:04:05+01:00");
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"GameResources\" cannot be read"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"FreeChestDate\" cannot be read"), 1);
    // Two warnings in total, both accounted for above, so the readable records raised none.
    EXPECT_EQ(log->Count(LogLevel::Warning), 2);
    EXPECT_EQ(store->GetString("GameResources.unreadable"), R"({"Gold":{"resourceType":0,"resourceAm)");
    EXPECT_EQ(store->GetString("FreeChestDate.unreadable"), "\"next tuesday\"");

    // The saved 3 stars for level ID 1 were loaded and are now replaced by 2 under the same ID.
    hub.UpdateCurrentLevelResult(2);
    EXPECT_EQ(store->GetString("LevelsResultsData"),
              R"({"levelsData":{"Normal":{"1":2},"Epic":{},"Heroic":{}}})");
    // The periodic save now puts the fresh wallet under the main key. The damaged text must
    // survive that under its own key.
    driver.Seconds(3.1);
    EXPECT_EQ(store->GetString("GameResources"), kStartWallet);
    EXPECT_EQ(store->GetString("GameResources.unreadable"), R"({"Gold":{"resourceType":0,"resourceAm)");
}

TEST_F(GlobalControlTest, APartlyDamagedWalletKeepsItsGoodEntries) {
    WriteRunKeys();
    // Only Wood is usable here: the amount of Gold is text, and Stone and Crystals are absent.
    // Those three fall back to their start amounts.
    store->SetString(
        "GameResources",
        R"({"Gold":{"resourceType":0,"resourceAmount":"lots"},"Wood":{"resourceType":1,"resourceAmount":77}})");
    GlobalControl& hub = LoadGameScene(5);
    driver.Frames(1);
    EXPECT_EQ(Amount(hub, Resource::Gold), 200);
    EXPECT_EQ(Amount(hub, Resource::Wood), 77);
    EXPECT_EQ(Amount(hub, Resource::Stone), 120) << "a kind the save lacks starts at its start amount";
    EXPECT_EQ(Amount(hub, Resource::Crystals), 5);
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"GameResources\" is partly damaged"), 1);
    EXPECT_EQ(log->Count(LogLevel::Warning, "entry \"Stone\" is missing"), 2)
        << "the wallet's line and the record's";
    // Only one frame has run, so the repaired wallet was written during loading and did not wait
    // for the three-second save.
    EXPECT_EQ(
        store->GetString("GameResources"),
        R"({"Gold":{"resourceType":0,"resourceAmount":200},"Wood":{"resourceType":1,"resourceAmount":77},)"
        R"("Stone":{"resourceType":2,"resourceAmount":120},"Crystals":{"resourceType":3,"resourceAmount":5}})");
    EXPECT_NE(store->GetString("GameResources.unreadable").find("\"lots\""), std::string::npos);
    // A kind filled in from its start amount must be a working resource: 120 plus 5 gives 125.
    hub.AddResource(Resource::Stone, 5);
    EXPECT_EQ(Amount(hub, Resource::Stone), 125);
}

TEST_F(GlobalControlTest, PausingWritesTheQuitDateAndSavesEverythingResumingDoesNothing) {
    WriteRunKeys();
    GlobalControl& hub = LoadGameScene(5);
    // One second is short of the first periodic save, so the amounts found in the store below were
    // written by the pause.
    driver.Seconds(1.0);
    hub.AddResource(Resource::Gold, 7);
    // Taken before the pause, so the difference cannot be negative while the clock runs forward.
    // The quit date follows the real clock, not the simulated one, and the five seconds leave room
    // for a slow machine.
    const DateTime before = DateTime::Now();
    world.SetApplicationPaused(true);

    const auto quitDate = JsonDateTime::Read(store->GetString("QuitDate"));
    ASSERT_TRUE(quitDate.has_value());
    EXPECT_EQ(quitDate->GetKind(), DateTime::Kind::Local);
    EXPECT_LE((*quitDate - before).TotalSeconds(), 5.0);
    EXPECT_GE((*quitDate - before).TotalSeconds(), 0.0);
    const auto& texts = PlayerPrefsWrapper::ActiveStringKeys();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "QuitDate"), texts.end());
    EXPECT_NE(store->GetString("GameResources").find("\"resourceAmount\":207"), std::string::npos);

    // With both keys removed, any write on resuming would bring them back and be noticed.
    store->DeleteKey("QuitDate");
    store->DeleteKey("GameResources");
    world.SetApplicationPaused(false);
    EXPECT_FALSE(store->HasKey("QuitDate"));
    EXPECT_FALSE(store->HasKey("GameResources"));
}

// The parameter picks the way out: true shuts the world down, false pauses it.
class LeavingWhileTheSceneLoads : public GameSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LeavingWhileTheSceneLoads, LeavesTheKingdomAlone) {
    const bool quit = GetParam();
    constexpr const char* kKingdom =
        R"({"buildingSaveDatas":[{"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{},"slotId":1}]})";
    // The kingdom's key ends in the level index, so CurrentLevel 1 goes with BuildingDataLevel1.
    WriteRunKeys(/*currentLevel=*/1);
    store->SetString("BuildingDataLevel1", kKingdom);
    LoadGameScene(5);  // created, not started: the scene starts with the next frame
    if (quit)
        world.Shutdown();
    else
        world.SetApplicationPaused(true);
    EXPECT_EQ(store->GetString("BuildingDataLevel1"), kKingdom);
    // The hub has not started and so has not taken over the stored level. Saving now would file an
    // empty kingdom under index 0 instead of leaving the store as it was.
    EXPECT_FALSE(store->HasKey("BuildingDataLevel0")) << "no empty kingdom for level index 0";
    EXPECT_FALSE(store->HasKey("GameResources"));
}

INSTANTIATE_TEST_SUITE_P(PauseOrQuit, LeavingWhileTheSceneLoads, ::testing::Bool());

TEST_F(GlobalControlTest, QuittingSavesWhatTheLastSecondsEarned) {
    WriteRunKeys();
    GlobalControl& hub = LoadGameScene(5);
    driver.Seconds(1.0);
    hub.AddResource(Resource::Stone, 30);
    // No periodic save has happened after one second, so the 150 found later, 120 plus 30, can
    // only come from the shutdown.
    EXPECT_FALSE(store->HasKey("GameResources"));
    world.Shutdown();
    EXPECT_NE(store->GetString("GameResources").find("\"resourceType\":2,\"resourceAmount\":150"),
              std::string::npos);
    EXPECT_TRUE(JsonDateTime::Read(store->GetString("QuitDate")).has_value());
}

TEST_F(GlobalControlTest, ResetGameErasesTheStoreForGoodAndQuits) {
    WriteRunKeys();
    GlobalControl& hub = LoadGameScene(5);
    // Long enough for one periodic save, so the reset has a real saved game to erase.
    driver.Seconds(3.5);
    ASSERT_TRUE(store->HasKey("GameResources"));

    hub.ResetGame();
    EXPECT_TRUE(world.QuitRequested());
    const auto* event = FindEvent("button_clicked");
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(event->parameters.size(), 1u);
    EXPECT_EQ(event->parameters[0].first, "click_action");
    EXPECT_EQ(std::get<std::string>(event->parameters[0].second), "reset_game");

    // The loop may still finish frames, pause and shut down: none of it writes the old game back.
    for (int i = 0; i < 240; ++i)
        world.Step(kFrame);
    // The 240 steps above cover four simulated seconds, more than one save interval. Pausing and
    // shutting down also save in a normal run, so each of these occasions gets its chance to write
    // before the keys are checked.
    world.SetApplicationPaused(true);
    world.Shutdown();
    // The list mixes keys the setup wrote with keys the hub writes itself, because the reset has
    // to remove both.
    for (const char* key :
         {"PlayerPrefsVer", "FirstLoad", "ActiveLevel", "CurrentLevel", "DifficultyLevel", "BetaPanelShown",
          "GameResources", "GameTime", "QuitDate", "FreeChestDate", "AdChestDate"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
}

TEST_F(GlobalControlTest, ASecondHubRemovesItselfAndLeavesTheFirstInCharge) {
    WriteRunKeys();
    GlobalControl& hub = LoadGameScene(5);
    // Placed under the parent of the first hub, so both belong to the same scene.
    GameObject& extra =
        world.CreateObject("Another hub", &hub.gameObject().transform().Parent()->gameObject().transform());
    extra.AddComponent<GlobalControl>();
    driver.Frames(2);
    EXPECT_EQ(world.FindAll<GlobalControl>(true).size(), 1u);
    EXPECT_EQ(GlobalControl::Instance(), &hub);
    EXPECT_EQ(hub.CurrentLevelIndex(), 0);
}

// One stored state and the outcome expected from it. The levels are indices counted from 0, not
// level IDs.
struct AdvanceCase {
    int currentLevel;
    int storedNextLevelToBeat;  // -1: missing
    int expectedNextLevelToBeat;
};

class AdvanceLevelTest : public GameSceneTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceLevelTest, EndsTheRunAndGoesToTheStageMap) {
    const AdvanceCase c = GetParam();
    WriteRunKeys(c.currentLevel);
    if (c.storedNextLevelToBeat >= 0)
        store->SetInt("NextLevelToBeat", c.storedNextLevelToBeat);
    GlobalControl& hub = LoadGameScene(5);
    driver.Seconds(1.0);
    hub.AddResource(Resource::Gold, 1);

    hub.AdvanceLevel();
    EXPECT_EQ(store->GetInt("NextLevelToBeat", -1), c.expectedNextLevelToBeat);
    EXPECT_FALSE(store->HasKey("ActiveLevel"));
    // Only one second has passed, so the extra gold reached the store through AdvanceLevel itself,
    // not through the periodic save.
    EXPECT_NE(store->GetString("GameResources").find("\"resourceAmount\":201"), std::string::npos);
    const auto* event = FindEvent("level_advanced");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->parameters.at(0).first, "level_number");
    // std::get throws if the level number was recorded as another type, so this checks the 64-bit
    // type as well as the value.
    EXPECT_EQ(std::get<std::int64_t>(event->parameters.at(0).second), c.currentLevel);

    // The scene change completes over later frames, so the test steps until the stage map is
    // active.
    ASSERT_TRUE(
        driver.Until([&] { return world.scenes().ActiveSceneBuildIndex() == Scenes::StageMap; }, 2.0));
    // The hub went with its scene. The reference taken above must not be used from here on; what
    // remains is checked in the store.
    EXPECT_EQ(Hub(), nullptr);
    EXPECT_TRUE(store->HasKey("QuitDate"));
}

// Beating level 2 when it is next to beat moves the mark to 3, while replaying it with the mark at
// 5 leaves 5. A missing mark becomes 1 after level 0. The last of the five levels still moves the
// mark to 5, one past the highest index.
INSTANTIATE_TEST_SUITE_P(NextLevelToBeat, AdvanceLevelTest,
                         ::testing::Values(AdvanceCase{2, 2, 3}, AdvanceCase{2, 5, 5}, AdvanceCase{0, -1, 1},
                                           AdvanceCase{4, 4, 5}));

}  // namespace
}  // namespace orc::game
