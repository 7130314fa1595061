// The stage map's stages, the level window and the victory screen, in the real scenes on the
// shipped data.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "game/core/Constants.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/items/LootManager.h"
#include "game/persistence/LevelsResultsData.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/LevelTagUI.h"
#include "game/progression/MapSagaController.h"
#include "game/progression/StagePickerController.h"
#include "game/progression/StarTagController.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/ui/LevelInfoWindow.h"
#include "game/ui/VictoryScreen.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using Difficulty = Enums::LevelDifficulty;

// Shared ground for the tests of the map, the level window and the victory screen. It swaps the
// installed catalogue for the shipped data and clears the static state of the windows, because
// that state would otherwise carry over from one test to the next in the same process.
class StagesTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        LevelInfoWindow::ResetClassStateForTests();
        VictoryScreen::ResetClassStateForTests();
        LootManager::ResetClassStateForTests();
        // The catalogue in place is taken out and owned by previous_ until TearDown installs it
        // again, so later tests find the one they had. An ASSERT here ends SetUp, and TearDown
        // still runs and restores it.
        previous_ = GameResourcesDatabase::Uninstall();
        ASSERT_EQ(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()), std::nullopt);
    }
    void TearDown() override {
        // The base fixture is taken down first and the catalogue is swapped last, so the shipped
        // data stays installed while the scenes go.
        GameSceneTest::TearDown();
        LevelInfoWindow::ResetClassStateForTests();
        VictoryScreen::ResetClassStateForTests();
        GameResourcesDatabase::Install(std::move(previous_));
    }

    // Writes the saved results in the form the game reads. The inner map goes from level ID to
    // stars, and level IDs count from 1 while level indices count from 0: {Normal, {{1, 3}}} gives
    // three stars to level index 0. An empty map still writes a record, one without results. Call
    // it before the scene is loaded.
    void SaveResults(const std::map<Difficulty, std::map<int, int>>& stars) {
        LevelsResultsData results;
        for (const auto& [difficulty, levels] : stars) {
            for (const auto& [levelID, count] : levels)
                results.SetStars(difficulty, levelID, count);
        }
        store->SetString(SaveKey::LEVELS_RESULTS_DATA, results.ToJson());
    }

    // The stage map as the loading scene opens it after `nextLevelToBeat` levels.
    MapSagaController& OpenMap(int nextLevelToBeat) {
        // The keys have to be in the store before the scene loads, since nothing here refreshes
        // the map afterwards.
        store->SetString("PlayerPrefsVer", "0.6");
        store->SetInt("FirstLoad", 1);
        store->SetInt(SaveKey::NEXT_LEVEL_TO_BEAT, nextLevelToBeat);
        world.scenes().LoadScene(Scenes::StageMap);
        // A few frames let the load finish and the objects start before the controller is looked
        // up.
        driver.Frames(3);
        MapSagaController* map = world.FindFirst<MapSagaController>();
        EXPECT_NE(map, nullptr);
        return *map;
    }

    // Taps a stage and returns the window that opens. Stages()[0] is the home stage, so the stage
    // of level index 0 sits at position 1, hence the + 1. The half second gives the window time to
    // open before a test reads it.
    LevelInfoWindow& OpenWindowOf(MapSagaController& map, int levelIndex) {
        map.Stages()[static_cast<std::size_t>(levelIndex + 1)]->OnPointerClick({});
        driver.Seconds(0.5);
        return *LevelInfoWindow::Instance();
    }

    // A star is lit when it is shown and fully opaque. A star that is shown with a lower alpha is
    // still to be won, so it counts in ShownStars but not here: 0 won of 5 gives 0 lit and 5
    // shown.
    static int LitStars(const StarTagController& tag) {
        int lit = 0;
        for (const auto& star : tag.StarsImages())
            lit += star->gameObject().ActiveSelf() && star->GetColor().a == 1.0f ? 1 : 0;
        return lit;
    }
    static int ShownStars(const StarTagController& tag) {
        int shown = 0;
        for (const auto& star : tag.StarsImages())
            shown += star->gameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }
    // A tile reference may be empty, so it is tested before its object is touched; an empty one
    // counts as not shown.
    static int ShownTiles(const std::vector<Ref<InfoTile>>& tiles) {
        int shown = 0;
        for (const auto& tile : tiles)
            shown += tile && tile->gameObject().ActiveSelf() ? 1 : 0;
        return shown;
    }

private:
    std::unique_ptr<GameResourcesDatabase> previous_;
};

// How one stage looks: who stands on it, its material and size, and its tags.
struct StageLook {
    enum class Figure { None, Army, Orc } figure;
    enum class Material { Blue, Green, DarkGreen } material;
    // Compared on stages with a figure alone; in the rows with Figure::None the value has no
    // effect.
    Vec3 scale;
    bool cleared;
    std::string levelTag;  // empty: hidden
    int starsShown;        // 0: the star tag is hidden
    int starsLit;
};

struct StageLooksCase {
    const char* name;
    // Also the position of the army on the map: at 0 it stands on the home stage, at 3 on the
    // stage of level 3. The stage after it is the next one to beat.
    int nextLevelToBeat;
    std::map<Difficulty, std::map<int, int>> results;
    std::vector<StageLook> stages;  // from the home stage on; later stages look like the last one
};

class StageLooksTest : public StagesTest, public ::testing::WithParamInterface<StageLooksCase> {};

TEST_P(StageLooksTest, EachStageShowsHowFarThePlayerHasCome) {
    using F = StageLook::Figure;
    using M = StageLook::Material;
    const StageLooksCase& c = GetParam();
    SaveResults(c.results);
    MapSagaController& map = OpenMap(c.nextLevelToBeat);
    // One stage more than there are levels, because the home stage at the front has no level.
    ASSERT_EQ(map.Stages().size(), static_cast<std::size_t>(GameResourcesDatabase::GetLevelsCount() + 1));
    for (std::size_t i = 0; i < map.Stages().size(); ++i) {
        SCOPED_TRACE("stage " + std::to_string(i));
        const StagePickerController& stage = *map.Stages()[i];
        // Stages beyond the end of the table take its last look. With the three looks of
        // FreshGame, stage 5 is compared with stages[2], the plain green orc stage.
        const StageLook& look = c.stages[std::min(i, c.stages.size() - 1)];
        // Position and level index differ by one, so the home stage reports -1.
        EXPECT_EQ(stage.Level(), static_cast<int>(i) - 1);
        if (look.figure == F::None) {
            EXPECT_EQ(stage.Figure(), nullptr);
        } else {
            ASSERT_NE(stage.Figure(), nullptr);
            EXPECT_EQ(stage.ShowsArmy(), look.figure == F::Army);
            // The army faces the next stage, the orcs the previous one.
            const StagePickerController* facing =
                look.figure == F::Army ? stage.NextStage() : stage.PreviousStage();
            if (facing != nullptr) {
                Vec3 toward = facing->transform().Position() - stage.transform().Position();
                // Height is dropped so that a difference in ground level between two stages does
                // not tilt the expected direction.
                toward.y = 0;
                // For unit vectors a dot product above 0.99 means an angle below about 8 degrees,
                // which leaves room for rounding but not for facing a wrong neighbour.
                EXPECT_GT(Dot(stage.Figure()->transform().Forward(), toward.Normalized()), 0.99f);
            }
        }
        const Color material = look.material == M::Blue    ? stage.BlueMaterial()
                               : look.material == M::Green ? stage.GreenMaterial()
                                                           : stage.DarkGreenMaterial();
        // The expected colour is read from the stage's own materials, so the table names a role
        // and not a colour value.
        EXPECT_EQ(stage.MeshRenderer()->Tint(), material);
        if (look.figure != F::None) {
            EXPECT_EQ(stage.MeshRenderer()->transform().LocalScale(), look.scale);
        }
        EXPECT_EQ(stage.LevelCleared()->ActiveSelf(), look.cleared);
        const LevelTagUI& tag = *stage.GetLevelTagUI();
        EXPECT_EQ(tag.gameObject().ActiveSelf(), !look.levelTag.empty());
        if (!look.levelTag.empty()) {
            EXPECT_EQ(tag.LevelText()->GetText(), look.levelTag);
        }
        const StarTagController& stars = *stage.GetStarTagController();
        // A count of 0 in the table stands for a hidden tag, and the stars inside it are then not
        // counted.
        EXPECT_EQ(stars.gameObject().ActiveSelf(), look.starsShown > 0);
        if (look.starsShown > 0) {
            EXPECT_EQ(ShownStars(stars), look.starsShown);
            EXPECT_EQ(LitStars(stars), look.starsLit);
        }
    }
}

using F = StageLook::Figure;
using M = StageLook::Material;
// The sizes are taken from the class under test, so a changed scale needs no change in the table;
// what the table fixes is which stage gets which size.
constexpr Vec3 kBig = StagePickerController::kBigScale;
constexpr Vec3 kMedium = StagePickerController::kMediumScale;
constexpr Vec3 kNormal = StagePickerController::kNormalScale;

// The rows follow one rule, best seen in FurtherOn with progress 3. Stages 0 to 2 are behind the
// army and marked cleared, stage 3 holds the army, stage 4 is medium sized and tagged "Level 4",
// and from stage 5 on plain orcs stand. Stage i shows the stars of level ID i, so stage 2 shows
// the 5 from Heroic. The army's own stage shows its stars too, though it is not marked cleared.
INSTANTIATE_TEST_SUITE_P(
    Progress, StageLooksTest,
    ::testing::Values(StageLooksCase{"FreshGame",
                                     0,
                                     {},
                                     {{F::Army, M::Blue, kBig, false, "", 0, 0},
                                      {F::Orc, M::DarkGreen, kMedium, false, "Level 1", 0, 0},
                                      {F::Orc, M::Green, kNormal, false, "", 0, 0}}},
                      StageLooksCase{"AfterANormalWin",
                                     1,
                                     {{Difficulty::Normal, {{1, 3}}}},
                                     {{F::None, M::Blue, kBig, true, "", 0, 0},
                                      {F::Army, M::Blue, kBig, false, "", 3, 3},
                                      {F::Orc, M::DarkGreen, kMedium, false, "Level 2", 0, 0},
                                      {F::Orc, M::Green, kNormal, false, "", 0, 0}}},
                      // The hardest difficulty won shows: 3 at Normal and 4 at Epic give 4 of 4.
                      StageLooksCase{"MixedResults",
                                     1,
                                     {{Difficulty::Normal, {{1, 3}}}, {Difficulty::Epic, {{1, 4}}}},
                                     {{F::None, M::Blue, kBig, true, "", 0, 0},
                                      {F::Army, M::Blue, kBig, false, "", 4, 4},
                                      {F::Orc, M::DarkGreen, kMedium, false, "Level 2", 0, 0},
                                      {F::Orc, M::Green, kNormal, false, "", 0, 0}}},
                      StageLooksCase{"FurtherOn",
                                     3,
                                     {{Difficulty::Normal, {{1, 3}, {3, 3}}}, {Difficulty::Heroic, {{2, 5}}}},
                                     {{F::None, M::Blue, kBig, true, "", 0, 0},
                                      {F::None, M::Blue, kBig, true, "", 3, 3},
                                      {F::None, M::Blue, kBig, true, "", 5, 5},
                                      {F::Army, M::Blue, kBig, false, "", 3, 3},
                                      {F::Orc, M::DarkGreen, kMedium, false, "Level 4", 0, 0},
                                      {F::Orc, M::Green, kNormal, false, "", 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StagesTest, TheHomeStageTakesNoTapAndAStageOpensItsLevelWindow) {
    MapSagaController& map = OpenMap(0);
    map.Stages()[0]->OnPointerClick({});
    driver.Seconds(0.5);
    // After a tap on the home stage there may be no window at all, so HasInstance is asked before
    // Instance; a window that exists but is closed is fine too.
    EXPECT_TRUE(!LevelInfoWindow::HasInstance() || !LevelInfoWindow::Instance()->IsOpen());

    LevelInfoWindow& window = OpenWindowOf(map, 0);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.TitleText()->GetText(), "Level 1");
    // Level ID 1 is the level of index 0 opened above, so the boss picture is compared with what
    // the catalogue holds for that same level.
    const LevelDifficultyData* data = GameResourcesDatabase::GetDifficultyLevelData(1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(window.BossNameText()->GetText(), "Orc Heavy Infantry");  // "Boss" is left out
    EXPECT_EQ(window.BossIcon()->Sprite(), GameResourcesDatabase::GetEnemyIcon(data->enemyUnitName));
    EXPECT_NE(map.GetLevel2StageArrow(), nullptr);
    // Shown only by the tutorial, which a fresh game has not brought to the map yet.
    const auto* arrow = map.GetLevel2StageArrow()->GetComponent<TutorialArrow>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->IsShown());
}

// The map's camera starts over the army and the next stage, and however far it is moved it comes
// back over the chain of stages.
TEST_F(StagesTest, TheMapCameraStartsAtTheArmyAndStaysOverTheChain) {
    // With progress 2 the army stands on Stages()[2] and the next level to beat is at Stages()[3].
    MapSagaController& map = OpenMap(2);
    Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    // Finds where the middle of the view meets the ground at y = 0 by following the view direction
    // until the height is used up. From height 10 with forward.y = -0.5 that takes 10 / 0.5 = 20
    // units. It holds while the camera looks downwards; a level view would divide by zero.
    auto groundInTheMiddle = [&] {
        const Vec3 forward = camera->Forward();
        return camera->Position() + forward * (camera->Position().y / -forward.y);
    };
    const Vec3 army = map.Stages()[2]->transform().Position();
    const Vec3 next = map.Stages()[3]->transform().Position();
    EXPECT_LT(Distance(groundInTheMiddle(), (army + next) * 0.5f), 0.5f);
    EXPECT_LT(camera->Position().y, Constants::HIDE_VISUALS_AT_CAMERA_HEIGHT) << "the tags would hide";

    // Moves the camera far off both ways. A single frame has to be enough to bring it back.
    camera->transform().Translate({500, 0, -900});
    driver.Frames(1);
    const Vec3 kept = groundInTheMiddle();
    const Vec3 home = map.Stages().front()->transform().Position();
    // The point looked at is measured, not the camera's own position, because a tilted camera
    // stands away from the spot it shows.
    EXPECT_LT(std::abs(kept.x - home.x), 20.0f);
    EXPECT_LT(std::abs(kept.z - home.z), 5.0f);
}

// Only the better items show as drop tiles; every card that drops there shows with its unit's name.
TEST_F(StagesTest, TheLevelWindowListsTheBetterItemsAndTheCardsOfTheDifficulty) {
    // The saved stars are the full counts for Normal and Epic, while Heroic has none, so the loop
    // below sees difficulties that are won and one that is not.
    SaveResults({{Difficulty::Normal, {{1, 3}}}, {Difficulty::Epic, {{1, 4}}}});
    MapSagaController& map = OpenMap(1);
    LevelInfoWindow& window = OpenWindowOf(map, 0);
    for (const Difficulty difficulty : {Difficulty::Normal, Difficulty::Epic, Difficulty::Heroic}) {
        SCOPED_TRACE(Enums::GetEnumName(difficulty));
        window.SelectDifficulty(difficulty);
        // The expected number of tiles is counted from the catalogue by the rule the window should
        // follow, and not written down per difficulty.
        int better = 0;
        int all = 0;
        for (const ItemSchema* item : GameResourcesDatabase::GetItemsAvailableOnCurrentLevel(1, difficulty)) {
            ++all;
            better += item->grade != Enums::ItemGrade::Common ? 1 : 0;
        }
        // Guards the next check: if nothing Common dropped here, a window that filtered nothing
        // would pass as well.
        EXPECT_GT(all, better);  // the level drops Common items too
        EXPECT_EQ(ShownTiles(window.GearsTiles()), better);
        const auto cards = GameResourcesDatabase::GetCardsAvailableOnCurrentLevel(1, difficulty);
        // An ASSERT, because the lines below index into the tiles and would mean little once the
        // counts differ.
        ASSERT_EQ(ShownTiles(window.CardsTiles()), static_cast<int>(cards.size()));
        EXPECT_EQ(window.CardsTiles()[0]->NameText()->GetText(),
                  Enums::GetPrettyEnumName(cards[0]->unitName));
        EXPECT_EQ(window.CardsTiles()[0]->Icon()->Sprite(), cards[0]->sprite);
        // Heroic has no saved result and so no lit star; the other two were saved at their
        // maximum. The tag still shows the full number for the difficulty, so Epic gives 4 lit of
        // 4 and Heroic 0 lit of its maximum.
        const int won =
            difficulty == Difficulty::Heroic ? 0 : Constants::MAX_STARS_COUNT_PER_DIFFICULTY[difficulty];
        EXPECT_EQ(LitStars(*window.StarTag()), won);
        EXPECT_EQ(ShownStars(*window.StarTag()), Constants::MAX_STARS_COUNT_PER_DIFFICULTY[difficulty]);
    }
    // The loop ended on Heroic, whose 11 tiles still show at this point. Selecting Normal has to
    // hide them, since its list has no better item; tiles left over from another difficulty would
    // be counted in the last check.
    EXPECT_EQ(ShownTiles(window.GearsTiles()), 11);  // back to Normal: the extra tiles hide again
    window.SelectDifficulty(Difficulty::Normal);
    EXPECT_EQ(ShownTiles(window.GearsTiles()), 0);
}

// Two separate rules meet here. Whether a difficulty is startable depends on the results for this
// level, while interactable depends on whether the level itself has been reached. The startable
// array is indexed by the enum's value, in the order Normal, Epic, Heroic.
struct StartRuleCase {
    const char* name;
    int nextLevelToBeat;
    int levelIndex;
    std::map<Difficulty, std::map<int, int>> results;
    bool startable[3];  // per difficulty: the start button shows (else the hint)
    bool interactable;  // the start button takes presses
};

class StartRuleTest : public StagesTest, public ::testing::WithParamInterface<StartRuleCase> {};

TEST_P(StartRuleTest, DifficultiesOpenInOrderAndLockedLevelsCannotStart) {
    const StartRuleCase& c = GetParam();
    SaveResults(c.results);
    LevelInfoWindow& window = OpenWindowOf(OpenMap(c.nextLevelToBeat), c.levelIndex);
    for (const Difficulty difficulty : Enums::GetEnumValues<Difficulty>()) {
        SCOPED_TRACE(Enums::GetEnumName(difficulty));
        window.SelectDifficulty(difficulty);
        const bool startable = c.startable[static_cast<int>(difficulty)];
        // The window's answer, the start button and the hint must agree: the button and the hint
        // are never shown together.
        EXPECT_EQ(window.CanStartLevelWithDifficulty(static_cast<int>(difficulty)), startable);
        EXPECT_EQ(window.StartButton()->gameObject().ActiveSelf(), startable);
        EXPECT_EQ(window.BeatPreviousDifficultyText()->ActiveSelf(), !startable);
        EXPECT_EQ(window.StartButton()->Interactable(), c.interactable);
        // Only the selected difficulty's button wears the selected picture.
        for (const Difficulty other : Enums::GetEnumValues<Difficulty>()) {
            const Image* image = window.DifficultyButton(other)->TargetImage();
            // An empty override leaves the button its ordinary picture, so it has to be empty on
            // the buttons that are not selected and filled on the selected one. Checking all of
            // them after each selection also catches a picture left on the previous button.
            EXPECT_EQ(image->OverrideSprite().empty(), other != difficulty);
        }
    }
}

// A level index up to the progress value can be played: index 0 with progress 0 is open. In
// Locked, index 3 lies beyond progress 1, so the button shows for Normal, as that needs no earlier
// win, but takes no press.
INSTANTIATE_TEST_SUITE_P(
    Rules, StartRuleTest,
    ::testing::Values(
        StartRuleCase{"NextLevelNothingWon", 0, 0, {}, {true, false, false}, true},
        StartRuleCase{"AfterNormal", 1, 0, {{Difficulty::Normal, {{1, 3}}}}, {true, true, false}, true},
        StartRuleCase{"AfterEpic",
                      1,
                      0,
                      {{Difficulty::Normal, {{1, 3}}}, {Difficulty::Epic, {{1, 4}}}},
                      {true, true, true},
                      true},
        // Epic won elsewhere does not open Epic here.
        StartRuleCase{"OtherLevelsResults", 2, 1, {{Difficulty::Epic, {{1, 4}}}}, {true, false, false}, true},
        StartRuleCase{"Locked", 1, 3, {{Difficulty::Normal, {{1, 3}}}}, {true, false, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Starting resets that level's kingdom and first-start preparation (other levels keep theirs) and
// opens it at the chosen difficulty through the loading scene.
TEST_F(StagesTest, StartingALevelResetsItAndOpensItAtTheChosenDifficulty) {
    // The Normal win on level ID 2 opens Epic for level index 1, which the test then starts.
    SaveResults({{Difficulty::Normal, {{1, 3}, {2, 3}}}});
    // The two kinds of key count differently: building data goes by level index and the start-up
    // mark by level ID. The level started has index 1 and ID 2, so BUILDING_DATA_LEVEL(1) and
    // LEVEL_STARTUP_DONE(2) belong to it, and the other two keys belong to level index 0 and must
    // survive.
    store->SetString(SaveKey::BUILDING_DATA_LEVEL(1), "{}");
    store->SetString(SaveKey::BUILDING_DATA_LEVEL(0), "{}");
    store->SetInt(SaveKey::LEVEL_STARTUP_DONE(2), 1);
    store->SetInt(SaveKey::LEVEL_STARTUP_DONE(1), 1);
    LevelInfoWindow& window = OpenWindowOf(OpenMap(2), 1);
    window.SelectDifficulty(Difficulty::Epic);
    window.StartLevel();
    // Read without running a frame, so StartLevel has to change the store itself and cannot leave
    // that to the next scene.
    EXPECT_FALSE(store->HasKey(SaveKey::BUILDING_DATA_LEVEL(1)));
    EXPECT_FALSE(store->HasKey(SaveKey::LEVEL_STARTUP_DONE(2)));
    EXPECT_TRUE(store->HasKey(SaveKey::BUILDING_DATA_LEVEL(0)));
    EXPECT_TRUE(store->HasKey(SaveKey::LEVEL_STARTUP_DONE(1)));
    // The fallback -1 is no valid difficulty or level, so a missing key can't pass for a stored 0.
    EXPECT_EQ(store->GetInt(SaveKey::DIFFICULTY_LEVEL, -1), static_cast<int>(Difficulty::Epic));
    EXPECT_EQ(store->GetInt(SaveKey::CURRENT_LEVEL, -1), 1);
    EXPECT_EQ(store->GetInt(SaveKey::IS_LEVEL_ACTIVE, 0), 1);

    // The level opens by way of the loading scene, so the hub may exist before its level
    // controller does. Both are waited for, for at most 2 seconds, before they are read.
    ASSERT_TRUE(
        driver.Until([&] { return Hub() != nullptr && Hub()->CurrentLevelController() != nullptr; }, 2.0));
    EXPECT_EQ(Hub()->CurrentLevelIndex(), 1);
    EXPECT_EQ(Hub()->CurrentDifficulty(), Difficulty::Epic);
    EXPECT_EQ(world.FindFirst<MapSagaController>(), nullptr);
}

struct VictoryCase {
    const char* name;
    int levelIndex;
    Difficulty difficulty;
    int nextLevelToBeatBefore;
    std::map<Difficulty, std::map<int, int>> resultsBefore;
    int starsRecorded;
    // The larger of the progress before and levelIndex + 1: a first win at index 0 moves 0 to 1,
    // and a replay of index 0 at progress 4 stays at 4.
    int nextLevelToBeatAfter;
};

class VictoryTest : public StagesTest, public ::testing::WithParamInterface<VictoryCase> {};

// The victory records the full stars of the difficulty played, plays that difficulty's reveal, and
// "next" unlocks the following level (never moving the progress back) and returns to the map.
TEST_P(VictoryTest, RecordsTheStarsOfTheDifficultyAndNextReturnsToTheMap) {
    const VictoryCase& c = GetParam();
    SaveResults(c.resultsBefore);
    // The game scene is opened directly here and not through the map, so the level and the
    // difficulty of the run have to be in the store before it loads.
    WriteRunKeys(c.levelIndex, static_cast<int>(c.difficulty));
    store->SetInt(SaveKey::NEXT_LEVEL_TO_BEAT, c.nextLevelToBeatBefore);
    world.scenes().LoadScene(Scenes::Game);
    driver.Frames(3);
    ASSERT_NE(Hub(), nullptr);
    VictoryScreen& victory = *VictoryScreen::Instance();
    victory.ShowWindow();
    // The record is read before "next" is pressed, so the stars must be saved by showing the
    // window; a player who quits on this screen keeps them.
    const LevelsResultsData saved =
        LevelsResultsData::FromJson(store->GetString(SaveKey::LEVELS_RESULTS_DATA)).record;
    EXPECT_EQ(saved.GetStars(c.difficulty, c.levelIndex + 1), c.starsRecorded);
    for (const auto& [difficulty, levels] : c.resultsBefore) {
        for (const auto& [levelID, stars] : levels) {
            // Skips the one entry this win may overwrite. In EpicReplay the 3 stars of Normal on
            // level 1 have to remain, since just the Epic entry of that level is written.
            if (difficulty != c.difficulty || levelID != c.levelIndex + 1) {
                EXPECT_EQ(saved.GetStars(difficulty, levelID), stars) << "other results stay";
            }
        }
    }
    // There is one reveal per difficulty, with as many stars as that difficulty can give, and the
    // one for the difficulty played is the one switched on.
    for (const Difficulty difficulty : Enums::GetEnumValues<Difficulty>()) {
        StarReveal* effect = victory.StarEffect(difficulty);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->gameObject().ActiveSelf(), difficulty == c.difficulty);
        EXPECT_EQ(static_cast<int>(effect->Stars().size()),
                  Constants::MAX_STARS_COUNT_PER_DIFFICULTY[difficulty]);
    }
    EXPECT_TRUE(victory.StarEffect(c.difficulty)->IsPlaying());
    ASSERT_NE(victory.Fanfare(), nullptr);
    EXPECT_TRUE(victory.Fanfare()->IsPlaying()) << "the fanfare sounds with the reveal";
    // Three seconds are enough for the whole reveal. The last star is checked because it is the
    // one that would still be growing if the reveal had been cut short.
    driver.Seconds(3.0);
    EXPECT_FALSE(victory.StarEffect(c.difficulty)->IsPlaying());
    EXPECT_EQ(victory.StarEffect(c.difficulty)->Stars().back()->transform().LocalScale(), (Vec3{1, 1, 1}));

    victory.OnNextLevel();
    victory.OnNextLevel();  // a second press changes nothing
    EXPECT_EQ(store->GetInt(SaveKey::NEXT_LEVEL_TO_BEAT, 0), c.nextLevelToBeatAfter);
    EXPECT_FALSE(store->HasKey(SaveKey::IS_LEVEL_ACTIVE));
    ASSERT_TRUE(driver.Until([&] { return world.FindFirst<MapSagaController>() != nullptr; }, 2.0));
    EXPECT_EQ(Hub(), nullptr);
}

// In LastLevel the win at index 5 moves the progress to 6, one past the last index, and the map
// must still open with that value. The replay rows keep their progress at 1 whichever difficulty
// is won.
INSTANTIATE_TEST_SUITE_P(
    Wins, VictoryTest,
    ::testing::Values(VictoryCase{"FirstNormalWin", 0, Difficulty::Normal, 0, {}, 3, 1},
                      VictoryCase{
                          "EpicReplay", 0, Difficulty::Epic, 1, {{Difficulty::Normal, {{1, 3}}}}, 4, 1},
                      VictoryCase{"HeroicReplay",
                                  0,
                                  Difficulty::Heroic,
                                  1,
                                  {{Difficulty::Normal, {{1, 3}}}, {Difficulty::Epic, {{1, 4}}}},
                                  5,
                                  1},
                      // Winning level 1 again after level 4 was reached leaves the progress at 4.
                      VictoryCase{"ReplayDoesNotMoveProgressBack",
                                  0,
                                  Difficulty::Normal,
                                  4,
                                  {{Difficulty::Normal, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}}},
                                  3,
                                  4},
                      // The last level returns to the map too; every level stays replayable.
                      VictoryCase{"LastLevel", 5, Difficulty::Normal, 5, {}, 3, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orc::game
