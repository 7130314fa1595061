// The stage map in the window, under Xvfb: reached by winning level 1 with the mouse, drawn, a
// click on a stage opens its level window; a restart on the same data folder opens the map again.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>

#include "app/headless/AutoplayTaps.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/LevelController.h"
#include "game/battle/MobSpawnController.h"
#include "game/core/GlobalControl.h"
#include "game/core/Scenes.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/MapSagaController.h"
#include "game/progression/StagePickerController.h"
#include "game/ui/BottomBar.h"
#include "game/ui/LevelInfoWindow.h"
#include "game/ui/VictoryScreen.h"
#include "tests/support/client/ClientHarness.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app {
// Names the window size in test output.
inline void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}
}  // namespace orc::app

namespace orc::app::testing {
namespace {

int DistinctColours(const Picture& pic) {
    std::set<int> colours;
    for (int y = 0; y < pic.height; y += 2) {
        for (int x = 0; x < pic.width; x += 2) {
            const std::uint8_t* p = pic.At(x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        }
    }
    return static_cast<int>(colours.size());
}

// Share of the picture that is the map's grass, and share that is nearly black.
struct Shares {
    double green = 0;
    double dark = 0;
};
Shares MeasureShares(const Picture& pic) {
    int green = 0, dark = 0, total = 0;
    for (int y = 0; y < pic.height; y += 2) {
        for (int x = 0; x < pic.width; x += 2, ++total) {
            const std::uint8_t* p = pic.At(x, y);
            green += p[1] > p[0] + 6 && p[1] > p[2] + 6 && p[1] > 60 ? 1 : 0;
            dark += p[0] < 40 && p[1] < 40 && p[2] < 40 ? 1 : 0;
        }
    }
    return {static_cast<double>(green) / total, static_cast<double>(dark) / total};
}

game::MapSagaController* StartedMap(World& world) {
    game::MapSagaController* map = world.FindFirst<game::MapSagaController>();
    return map != nullptr && map->HasStarted() ? map : nullptr;
}

// At the phone's portrait size and at a landscape desktop size.
class StageMapTest : public ::testing::TestWithParam<WindowSize> {
protected:
    bool Start(Options options = {}) {
        options.window = GetParam();
        std::string why;
        bool noDisplay = false;
        harness = ClientHarness::Start(why, noDisplay, options);
        if (noDisplay) {
            skipped = true;
            return false;
        }
        EXPECT_TRUE(harness) << why;
        return harness != nullptr;
    }

    Vec2 OnScreen(GameObject& object) {
        const Aabb box = object.GetComponentInChildren<Collider>()->WorldBounds();
        const Vec3 aim{(box.min.x + box.max.x) / 2, box.max.y - (box.max.y - box.min.y) * 0.3f,
                       (box.min.z + box.max.z) / 2};
        Vec3 s = Camera::Main(harness->world())->WorldToScreenPoint(aim);
        const float w = static_cast<float>(orc::Screen::Width()),
                    h = static_cast<float>(orc::Screen::Height());
        if (s.z <= 0 || s.x < w * 0.1f || s.x > w * 0.9f || s.y < h * 0.25f || s.y > h * 0.75f) {
            AutoplayTaps::CenterCameraOn(harness->world(), aim);
            harness->Frames(2);
            s = Camera::Main(harness->world())->WorldToScreenPoint(aim);
        }
        return {s.x, s.y};
    }
    static Vec2 OnScreen(const orc::Button& button) {
        return RectTransform::Of(button.gameObject()).ScreenRect()->Center();
    }
    void ClickAndSettle(Vec2 at) {
        SdlPointer(*harness).Click(at);
        harness->Frames(40);
    }

    // Draws a frame and reads it back; kept in $ORCWATCH_KEEP_SCREENSHOTS (a folder) when set.
    Picture Shot(const std::string& name) {
        Picture pic;
        EXPECT_TRUE(harness->Screenshot(harness->folder() / name, pic))
            << harness->client().ScreenshotError();
        if (const char* keep = std::getenv("ORCWATCH_KEEP_SCREENSHOTS")) {
            const std::string size =
                std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
            std::filesystem::copy_file(harness->folder() / name,
                                       std::filesystem::path(keep) / (size + "-" + name),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return pic;
    }

    // The map as drawn: a landscape, not a dark screen.
    void ExpectMapDrawn(const std::string& name) {
        const Picture pic = Shot(name);
        ASSERT_GT(pic.width, 0);
        EXPECT_GT(DistinctColours(pic), 200);
        const Shares shares = MeasureShares(pic);
        EXPECT_GT(shares.green, 0.4) << name;
        EXPECT_LT(shares.dark, 0.1) << name;
    }

    std::unique_ptr<ClientHarness> harness;
    bool skipped = false;
};

TEST_P(StageMapTest, WinningLevelOneLeadsToTheMapWhereAClickOpensTheLevelWindowAndARestartReturns) {
    if (!Start() && skipped)
        GTEST_SKIP() << "no virtual display";
    ASSERT_TRUE(harness);
    ASSERT_TRUE(harness->SettleInGameScene(true)) << "the game scene does not settle";
    World& world = harness->world();
    game::LevelController* level = game::GlobalControl::Instance()->CurrentLevelController();
    ASSERT_NE(level, nullptr);
    level->VictoryConditionSpawnPoint()->OnSpawnPointCleared();
    harness->Frames(30);

    // The finish button opens the victory screen; its "next" goes back to the map.
    orc::Button* finish = game::BottomBar::Instance()->FinishLevelButton();
    ASSERT_TRUE(finish != nullptr && finish->gameObject().ActiveInHierarchy());
    ClickAndSettle(OnScreen(*finish));
    game::VictoryScreen* victory = game::VictoryScreen::Instance();
    ASSERT_TRUE(victory->IsVisible());
    harness->Frames(60);  // the stars' reveal
    Shot("victory.png");
    ClickAndSettle(OnScreen(*victory->NextLevelButton()));
    ASSERT_TRUE(harness->RunUntil([&] { return StartedMap(world) != nullptr; }, 600)) << "the map opens";
    EXPECT_EQ(Prefs().GetInt(game::SaveKey::NEXT_LEVEL_TO_BEAT, 0), 1);
    harness->Frames(10);
    ExpectMapDrawn("map.png");

    // Level 1's stage (stage 1) carries the army and three white stars; a click opens its window.
    game::MapSagaController& map = *StartedMap(world);
    ASSERT_GE(map.Stages().size(), 3u);
    game::StagePickerController& first = *map.Stages()[1];
    EXPECT_TRUE(first.ShowsArmy());
    ASSERT_TRUE(first.GetStarTagController()->gameObject().ActiveInHierarchy());
    ClickAndSettle(OnScreen(first.gameObject()));
    ASSERT_TRUE(game::LevelInfoWindow::HasInstance());
    game::LevelInfoWindow& window = *game::LevelInfoWindow::Instance();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.CurrentLevelIndex(), 0);
    EXPECT_EQ(window.TitleText()->GetText(), "Level 1");
    Shot("level-window.png");
    // Epic opens after the Normal win and lists the better items; Heroic waits for an Epic win.
    ClickAndSettle(OnScreen(*window.DifficultyButton(game::Enums::LevelDifficulty::Epic)));
    EXPECT_EQ(window.CurrentDifficultySelected(), game::Enums::LevelDifficulty::Epic);
    EXPECT_TRUE(window.StartButton()->gameObject().ActiveInHierarchy());
    Shot("level-window-epic.png");
    ClickAndSettle(OnScreen(*window.DifficultyButton(game::Enums::LevelDifficulty::Heroic)));
    EXPECT_FALSE(window.StartButton()->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(window.BeatPreviousDifficultyText()->ActiveInHierarchy());
    Shot("level-window-heroic.png");

    // The game quits on the map; started again on the same folder it opens the map, drawn.
    const std::filesystem::path copy = harness->folder().string() + "-again";
    Prefs().Flush();
    std::filesystem::copy(harness->folder(), copy, std::filesystem::copy_options::recursive);
    harness.reset();
    Options again;
    again.dataDir = copy.string();
    ASSERT_TRUE(Start(again));
    ASSERT_TRUE(harness->RunUntil([&] { return StartedMap(harness->world()) != nullptr; }, 600))
        << "a restart after a won level opens the map; active: "
        << harness->world().scenes().ActiveSceneName();
    harness->Frames(10);
    ExpectMapDrawn("map-again.png");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StageMapTest, ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace orc::app::testing
