// The intro camera flights of the shipped levels, flown as a level's first start flies them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/FrameDriver.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldBarRegistry.h"
#include "game/battle/LevelSetupCamera.h"
#include "game/camera/CameraJumpScript.h"
#include "game/core/Scenes.h"
#include "tests/game/battle/LevelRunSupport.h"

namespace orc::game {
namespace {

// The flight keeps an even speed along its curve, so even frames sample it evenly by length,
// between the waypoints too, where a smooth curve can swing past them.
constexpr int kSamples = 500;
// The keep, the tallest thing on a level, stands about 9 high: a flight this far over the ground
// passes over everything and never shows the terrain from below.
constexpr float kMinClearance = 10.0f;

class LevelIntroFlightTest : public testing::ShippedLevelTest {};

TEST_F(LevelIntroFlightTest, EveryIntroStaysWellAboveTheGroundAndEndsOnTheTownView) {
    int flights = 0;
    for (const auto& [levelID, layout] : GameResourcesDatabase::Current()->Catalogue().levelLayouts) {
        if (layout.introFlight.empty())
            continue;
        SCOPED_TRACE("level " + std::to_string(levelID));
        ++flights;
        OpenLevel(levelID - 1, 0, /*playIntro=*/true);
        ASSERT_EQ(Level().LevelID(), levelID);
        ASSERT_TRUE(Level().IsPlayingIntro());
        const Transform* terrain = LevelObject().transform().Find("Terrain");
        ASSERT_NE(terrain, nullptr);
        const float groundHeight = terrain->Position().y;
        Camera& camera = *Camera::Main(world);
        Transform& view = camera.transform();

        const float seconds = GameResourcesDatabase::GetLevelData(levelID)->pathAnimTime;
        FrameDriver sampler(world, seconds > 0 ? seconds / kSamples : driver.FrameSeconds());
        float lowest = view.Position().y - groundHeight;
        Vec3 lowestAt = view.Position();
        double lowestTime = 0;
        int frames = 0;
        while (Level().IsPlayingIntro() && frames <= kSamples + 2) {
            sampler.Frames(1);
            ++frames;
            const Vec3 at = view.Position();
            if (at.y - groundHeight < lowest) {
                lowest = at.y - groundHeight;
                lowestAt = at;
                lowestTime = frames * sampler.FrameSeconds();
            }
        }
        ASSERT_FALSE(Level().IsPlayingIntro()) << "the flight did not end within its time";
        EXPECT_GE(lowest, kMinClearance)
            << "lowest " << lowest << " over the ground, " << lowestTime << " s in, at (" << lowestAt.x
            << ", " << lowestAt.y << ", " << lowestAt.z << ")";

        // The flight hands over to the town view: the town jump leaves the camera where it is.
        const Vec3 end = view.Position();
        EXPECT_LT(AngleBetween(view.Rotation(), GameCameraRig::Rotation()), 0.5f);
        auto* jump = camera.gameObject().GetComponent<CameraJumpScript>();
        ASSERT_NE(jump, nullptr);
        jump->JumpToBase();
        EXPECT_LT(Distance(view.Position(), end), 0.01f)
            << "the flight ended at (" << end.x << ", " << end.y << ", " << end.z
            << "), the town view is at (" << view.Position().x << ", " << view.Position().y << ", "
            << view.Position().z << ")";

        world.scenes().LoadScene(Scenes::Loading);
        driver.Frames(1);
    }
    EXPECT_GT(flights, 0);
}

// The camps fill while the first flight is under way; their fighters' bars must stay hidden with the
// rest until the flight ends, or they float over the view.
TEST_F(LevelIntroFlightTest, NoHealthBarShowsUntilTheFlightEnds) {
    OpenLevel(0, 0, /*playIntro=*/true);
    ASSERT_TRUE(Level().IsPlayingIntro());
    auto shownBars = [&] {
        const auto& bars = world.System<WorldBarRegistry>().Bars();
        return std::count_if(bars.begin(), bars.end(), [](const WorldBar* bar) { return bar->Visible(); });
    };
    std::size_t listedDuringFlight = 0;
    for (int frame = 0; Level().IsPlayingIntro() && frame < 10000; ++frame) {
        driver.Frames(1);
        if (!Level().IsPlayingIntro())
            break;
        listedDuringFlight = std::max(listedDuringFlight, world.System<WorldBarRegistry>().Bars().size());
        ASSERT_EQ(shownBars(), 0) << "a bar shows " << frame << " frames into the flight";
    }
    ASSERT_FALSE(Level().IsPlayingIntro());
    EXPECT_GT(listedDuringFlight, 0u) << "no fighter came out during the flight: the test shows nothing";
    driver.Frames(1);
    EXPECT_GT(shownBars(), 0) << "the bars came back when the flight ended";
}

}  // namespace
}  // namespace orc::game
