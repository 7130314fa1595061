#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayChoice.h"
#include "app/headless/HeadlessRunner.h"
#include "app/headless/Session.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Signal.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/LevelController.h"
#include "game/battle/MobSpawnController.h"
#include "game/core/GlobalControl.h"
#include "game/core/Scenes.h"
#include "game/items/LootManager.h"
#include "game/persistence/LevelsResultsData.h"
#include "game/persistence/SaveKey.h"
#include "game/ui/BottomBar.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using game::Enums;
using Upgrade = Enums::BuildingUpgradeType;

// --- How the bot values purchases ----------------------------------------------------------------

TEST(AutoplayChoice, UpgradeGainFollowsTheLevelFormulas) {
    struct Case {
        Upgrade type;
        float multiplier;
        int level;
        float gain;
    };
    const Case cases[] = {
        {Upgrade::Strength, 10, 0, 0.1f},            // 1.0 -> 1.1
        {Upgrade::Strength, 10, 10, 0.05f},          // 2.0 -> 2.1
        {Upgrade::Health, 10, 5, 0.1f / 1.5f},       // 1.5 -> 1.6
        {Upgrade::SpawnSpeed, 3, 0, 1 / 0.97f - 1},  // interval 1.00 -> 0.97 of its base
        {Upgrade::SpawnSpeed, 3, 20, 0.4f / 0.37f - 1},
        {Upgrade::SpawnSpeed, 3, 26, 0.0f},   // the next interval would be under a fifth of the base
        {Upgrade::Strength, 0, 3, 0.0f},      // no percentage in the catalogue: nothing gained
        {Upgrade::GoldPerTick, 10, 0, 0.0f},  // gold buys nothing the bot wants
        {Upgrade::GenerateTime, 3, 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AutoplayChoice::UpgradeGainFactor(c.type, c.multiplier, c.level), c.gain, 1e-5f)
            << Enums::GetEnumName(c.type) << " level " << c.level;
    }
}

TEST(AutoplayChoice, BestIsTheMostStrengthForTheTapsItCosts) {
    AutoplayOffer stoneHeavy;  // 10 stone
    stoneHeavy.cost = {0, 10};
    stoneHeavy.gain = 10;
    AutoplayOffer woodHeavy;  // 100 wood
    woodHeavy.cost = {100, 0};
    woodHeavy.gain = 10;
    AutoplayOffer useless;  // free, but adds nothing
    useless.cost = {0, 0};
    useless.gain = 0;

    // Fresh facilities: 10 taps of stone beat 20 taps of wood.
    auto best = AutoplayChoice::Best({woodHeavy, useless, stoneHeavy}, {5, 1});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->cost, stoneHeavy.cost);
    // A sawmill that yields 50 a tap makes the wood 2 taps away.
    best = AutoplayChoice::Best({woodHeavy, useless, stoneHeavy}, {50, 1});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->cost, woodHeavy.cost);

    EXPECT_FALSE(AutoplayChoice::Best({useless}, {5, 1}));
    EXPECT_FALSE(AutoplayChoice::Best({}, {5, 1}));
    EXPECT_FLOAT_EQ(AutoplayChoice::TapsFor({75, 15}, {5, 1}), 30.0f);
    EXPECT_FLOAT_EQ(AutoplayChoice::TapsFor({75, 15}, {0, 0}), 90.0f);  // a yield of 0 counts as 1
}

TEST(AutoplayChoice, SpendsAtOnceBuildingFirst) {
    AutoplayOffer build;
    build.kind = AutoplayOffer::Kind::Build;
    build.cost = {75, 15};
    build.gain = 5;
    AutoplayOffer strong;
    strong.kind = AutoplayOffer::Kind::Upgrade;
    strong.upgradeType = Upgrade::Strength;
    strong.cost = {50, 10};
    strong.gain = 10;
    AutoplayOffer weak;
    weak.kind = AutoplayOffer::Kind::Upgrade;
    weak.upgradeType = Upgrade::Health;
    weak.cost = {60, 12};
    weak.gain = 3;
    const std::vector<AutoplayOffer> offers{weak, build, strong};
    const TapYields yields{5, 1};

    // A building that can be paid is built, though a level would add more for its taps.
    auto now = AutoplayChoice::ChooseNow(offers, {100, 20}, yields);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->kind, AutoplayOffer::Kind::Build);
    // Without enough for it, the level that adds the most for its taps.
    now = AutoplayChoice::ChooseNow(offers, {74, 100}, yields);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->upgradeType, Upgrade::Strength);
    now = AutoplayChoice::ChooseNow(offers, {45, 30}, yields);
    EXPECT_FALSE(now);  // every price needs more wood
    now = AutoplayChoice::ChooseNow({weak}, {60, 12}, yields);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->upgradeType, Upgrade::Health);
}

// --- The bot in the real game ---------------------------------------------------------------------

using TempDataDir = test::TempFolder;

// A fresh game as `orcwatch --headless --autoplay --seed N` starts it: level 1 at Normal.
class AutoplayGameTest : public ::testing::Test {
protected:
    static constexpr std::uint64_t kSeed = 2026;

    // A run of the program starts with no loot manager; an earlier session of this process ended
    // with its one destroyed.
    void SetUp() override { game::LootManager::ResetClassStateForTests(); }
    void TearDown() override { RandomSource::Global().Unseed(); }

    std::unique_ptr<Session> StartSession(double seconds) {
        Options options;
        options.headless = true;
        options.autoplay = true;
        options.seed = kSeed;
        options.seconds = seconds;
        options.dataDir = dir.Path().string();
        options.fast = true;
        std::string error;
        auto session = Session::Start(options, error);
        EXPECT_NE(session, nullptr) << error;
        return session;
    }

    static std::unique_ptr<PreferenceStore> Store(const TempDataDir& where) {
        return PreferenceStore::Open(where.Path() / "prefs.sqlite3");
    }

    TempDataDir dir;
};

// The first minutes, at the program's own frame length and simulation step: everything the bot buys
// it buys through the windows its taps open, and the army it raises clears the nearest camp's waves.
TEST_F(AutoplayGameTest, BuildsAndUpgradesThroughTheWindowsAndTheArmyClearsWaves) {
    ScopedLogCapture log;
    auto session = StartSession(180);
    ASSERT_NE(session, nullptr);
    World& world = session->world();
    Autoplay bot;
    constexpr int kFrames = 3 * 60 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        world.Step(1.0 / 60.0);
        bot.Tick(world);
    }

    ASSERT_TRUE(game::GlobalControl::HasInstance());
    game::GlobalControl& hub = *game::GlobalControl::Instance();
    const Autoplay::Counts& counts = bot.Tally();
    EXPECT_GE(counts.builds, 1);
    EXPECT_EQ(hub.GetBuildingsCount(), counts.builds);
    EXPECT_GE(counts.upgrades, 3);
    EXPECT_EQ(hub.GetBuildingsUpgradesLevelsSum(), counts.upgrades);
    EXPECT_GT(counts.facilityTaps, 100);
    EXPECT_EQ(counts.buildsWithoutWindow, 0);
    EXPECT_EQ(counts.upgradesWithoutWindow, 0);
    EXPECT_FALSE(bot.LevelFinished());

    game::LevelController* level = hub.CurrentLevelController();
    ASSERT_NE(level, nullptr);
    int wavesCleared = 0;
    for (const game::MobSpawnController* camp :
         level->gameObject().GetComponentsInChildren<game::MobSpawnController>())
        wavesCleared += camp->WaveCount() - (camp->RespawnInProgress() ? 0 : 1);
    EXPECT_GE(wavesCleared, 1);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// The finish through the bottom bar's button: once the decisive camp's wave falls (here at once,
// the way the developer panel wins a level), the bot taps the button, presses "next" on the victory
// screen, and from the stage map starts level 2 at Normal.
TEST_F(AutoplayGameTest, WinsThroughTheVictoryScreenAndStartsTheNextLevelFromTheMap) {
    auto session = StartSession(60);
    ASSERT_NE(session, nullptr);
    World& world = session->world();
    Autoplay bot;
    auto playUntil = [&](const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            world.Step(1.0 / 60.0);
            bot.Tick(world);
            if (done())
                return true;
        }
        return false;
    };
    playUntil([] { return false; }, 15);
    ASSERT_TRUE(game::GlobalControl::HasInstance() && game::BottomBar::HasInstance());
    game::LevelController* level = game::GlobalControl::Instance()->CurrentLevelController();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->VictoryConditionSpawnPoint(), nullptr);
    // The bar shows its button for every offer (idempotent if the scene already does so).
    ScopedConnection offered =
        level->FinishLevelOffered().Connect([] { game::BottomBar::Instance()->ShowFinishLevelButton(); });
    EXPECT_FALSE(bot.LevelFinished());

    level->VictoryConditionSpawnPoint()->OnSpawnPointCleared();
    ASSERT_TRUE(playUntil([&] { return bot.LevelFinished(); }, 5));
    EXPECT_FALSE(bot.Tally().finishedWithoutButton);
    EXPECT_EQ(bot.FinishedLevelID(), 1);
    ASSERT_TRUE(playUntil([&] { return bot.MapVisits() == 1; }, 5));
    EXPECT_EQ(world.scenes().ActiveSceneBuildIndex(), game::Scenes::StageMap);
    {
        auto store = Store(dir);
        EXPECT_EQ(store->GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0), 1);
        EXPECT_FALSE(store->HasKey(game::SaveKey::IS_LEVEL_ACTIVE));
    }
    ASSERT_TRUE(playUntil(
        [&] {
            return game::GlobalControl::HasInstance() &&
                   game::GlobalControl::Instance()->CurrentLevelController() != nullptr;
        },
        10));
    EXPECT_EQ(game::GlobalControl::Instance()->CurrentLevelIndex(), 1);
    EXPECT_EQ(game::GlobalControl::Instance()->CurrentDifficulty(), Enums::LevelDifficulty::Normal);

    // Between the levels; items put on and the shop's free chest along the way are reported beside
    // them.
    std::vector<Autoplay::Event> levels;
    for (const Autoplay::Event& event : bot.Events()) {
        if (event.kind != Autoplay::Event::Kind::ItemEquipped &&
            event.kind != Autoplay::Event::Kind::FreeChest)
            levels.push_back(event);
    }
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].kind, Autoplay::Event::Kind::Victory);
    EXPECT_EQ(levels[0].stars, 3);
    EXPECT_EQ(levels[1].kind, Autoplay::Event::Kind::MapVisit);
    EXPECT_EQ(levels[1].levelID, 2);
}

// The campaign from a fresh start, through the program's headless loop, in coarser steps (a tenth of
// a second per frame and per simulation step) so that a quarter of an hour of game time plays in
// reasonable time under the sanitizers: level 1 won at Normal, the victory screen, the stage map,
// and level 2 started at Normal. At the program's own steps this seed wins a few minutes sooner,
// in about twice the computing time.
TEST_F(AutoplayGameTest, CampaignWinsLevelOneAndStartsLevelTwoFromTheMap) {
    constexpr double kBoundMinutes = 30;
    std::vector<std::string> lines;
    {
        auto session = StartSession(kBoundMinutes * 60);
        ASSERT_NE(session, nullptr);
        HeadlessLoop coarse;
        coarse.frameSeconds = 0.1;
        coarse.fixedStepSeconds = 0.1f;
        coarse.until = [](World&) {
            return game::GlobalControl::HasInstance() &&
                   game::GlobalControl::Instance()->CurrentLevelIndex() == 1;
        };
        EXPECT_EQ(RunHeadless(
                      *session, [&](const std::string& line) { lines.push_back(line); }, coarse),
                  0);
        EXPECT_EQ(session->world().scenes().ActiveSceneBuildIndex(), game::Scenes::Game);
        EXPECT_LT(session->world().time().time, kBoundMinutes * 60);
    }
    // The items the bot puts on along the way have lines of their own.
    const std::regex equipped(R"(\[autoplay\] \d+:\d\d [A-Za-z]+ put on .+ \+\d+ \([A-Za-z]+\))");
    std::erase_if(lines, [&](const std::string& line) { return std::regex_match(line, equipped); });
    // A fresh start's free chest is opened in the first minute, once (its next one is a day away).
    const std::regex chest(R"(\[autoplay\] 0:\d\d free chest opened: You received .+!)");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines[0], chest)) << lines[0];
    const auto chests = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("free chest opened") != std::string::npos;
    });
    EXPECT_EQ(chests, 1);
    std::erase_if(
        lines, [](const std::string& line) { return line.find("free chest opened") != std::string::npos; });
    ASSERT_GE(lines.size(), 3u);

    // One status line a minute, in order, then the victory and the visit of the map.
    const std::regex status(
        R"(\[autoplay\] (\d+):00 gold \d+ wood \d+ stone \d+ crystals \d+ \| buildings \d+ \(upgrades \d+\) \| )"
        R"(army \d+ \| mobs \d+ \| waves cleared: Outpost \d+, Raiders \d+, Warlord's Guard \d+, Warlord \d+)");
    const std::regex victory(
        R"(\[autoplay\] level 1 won at Normal at (\d+):(\d\d) of game time, 3 stars \(\d+ buildings, \d+ upgrades, \d+ facility taps\))");
    const std::regex map(
        R"(\[autoplay\] \d+:\d\d stage map: next level to beat 2; starting level 2 at Normal)");
    std::size_t i = 0;
    for (; i < lines.size() && std::regex_match(lines[i], status); ++i) {
        std::smatch match;
        std::regex_match(lines[i], match, status);
        EXPECT_EQ(std::stoul(match[1].str()), i + 1) << lines[i];
    }
    ASSERT_LT(i + 1, lines.size());
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, victory)) << lines[i];
    EXPECT_LT(std::stoi(match[1].str()), kBoundMinutes);
    std::printf("  %s\n", lines[i].c_str());
    EXPECT_TRUE(std::regex_match(lines[i + 1], map)) << lines[i + 1];

    // The win of level 1 at Normal is recorded with its three stars, and level 2 runs at Normal.
    auto store = Store(dir);
    EXPECT_EQ(store->GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0), 1);
    EXPECT_EQ(store->GetInt(game::SaveKey::CURRENT_LEVEL, -1), 1);
    EXPECT_EQ(store->GetInt(game::SaveKey::DIFFICULTY_LEVEL, -1),
              static_cast<int>(Enums::LevelDifficulty::Normal));
    EXPECT_TRUE(store->HasKey(game::SaveKey::IS_LEVEL_ACTIVE));
    const auto results =
        game::LevelsResultsData::FromJson(store->GetString(game::SaveKey::LEVELS_RESULTS_DATA)).record;
    EXPECT_EQ(results.GetStars(Enums::LevelDifficulty::Normal, 1), 3);
    EXPECT_EQ(results.GetStars(Enums::LevelDifficulty::Epic, 1), std::nullopt);
}

}  // namespace
}  // namespace orc::app
