// What a new player sees in the window: the splash with the game's name, the intro flight with
// its skip hint, a double click that skips it, and the town with arrows over the empty plots;
// Esc opens the settings; the settings reach the window, the sound and the frame pacing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/camera/Screen.h"
#include "engine/core/Scene.h"
#include "engine/fx/AudioSystem.h"
#include "engine/render/RenderSnapshotBuilder.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/battle/LevelController.h"
#include "game/core/GlobalControl.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Scenes.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsWindow.h"
#include "tests/support/client/ClientHarness.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

// The texts drawn on the screen interface this frame.
std::string ShownTexts(World& world) {
    // Builds a snapshot of its own from the world, so the texts are read from the draw list and
    // not from pixels. The runs of one item are joined without a gap, which lets a search match a
    // phrase split over several runs, while the line break after each item keeps a phrase from
    // matching across two items.
    RenderSnapshotBuilder builder;
    const RenderSnapshot snapshot = builder.Build(world);
    std::string texts;
    for (const auto& list : snapshot.screenUi) {
        for (const UiDrawItem& item : list.items) {
            if (item.kind != UiDrawKind::Text)
                continue;
            for (const UiDrawTextRun& run : item.runs)
                texts += run.run.text;
            texts += "\n";
        }
    }
    return texts;
}

bool Bright(const std::uint8_t* p) {
    // All three channels must exceed 200, so a strongly coloured pixel does not count however
    // bright one channel is.
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

// The tutorial arrow's gold, lit or in shade.
bool Gold(const std::uint8_t* p) {
    // The gaps between channels matter more than the brightness. A pixel of 220, 170, 60 passes,
    // since 220 > 195 and 170 > 110; 200, 190, 60 fails because red is not more than 25 above
    // green, and any grey fails for the same reason.
    return p[0] > 150 && p[1] > 100 && p[0] > p[1] + 25 && p[1] > p[2] + 50;
}

// Scans whole rows from y0 up to but not including y1. The range is not clipped, so callers must
// keep it within the picture's height.
int Count(const Picture& pic, bool (*test)(const std::uint8_t*), int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = 0; x < pic.width; ++x)
            count += test(pic.At(x, y)) ? 1 : 0;
    }
    return count;
}

// Set ORC_SHOT_DIR to keep the pictures of a run for a look.
std::filesystem::path ShotPath(ClientHarness& harness, const std::string& name) {
    // Without the variable the pictures go to the harness's own folder. The name carries no test
    // name, so pictures of the same name from different tests share one path.
    const char* keep = std::getenv("ORC_SHOT_DIR");
    return (keep != nullptr ? std::filesystem::path(keep) : harness.folder()) / (name + ".png");
}

class FirstMinuteTest : public ::testing::Test {
protected:
    void Start(Options options = {}) {
        std::string why;
        bool noDisplay = false;
        harness = ClientHarness::Start(why, noDisplay, options);
        if (noDisplay)
            GTEST_SKIP() << why;
        ASSERT_TRUE(harness) << why;
    }
    void TearDown() override { harness.reset(); }
    World& world() { return harness->world(); }
    game::LevelController* Level() {
        // Yields null while the hub does not exist yet, which lets a wait poll this from the
        // splash onwards.
        return game::GlobalControl::HasInstance() ? game::GlobalControl::Instance()->CurrentLevelController()
                                                  : nullptr;
    }
    std::string Size() const {
        // Reads the fixture's options, not the running window, so the window size must be set
        // there before Start for the picture names to tell the two shapes apart.
        return std::to_string(options_.window.width) + "x" + std::to_string(options_.window.height);
    }

    Options options_;
    std::unique_ptr<ClientHarness> harness;
};

TEST_F(FirstMinuteTest, TitleThenSkipHintThenADoubleClickShowsTheTownWithArrowsOverTheEmptyPlots) {
    Start();
    harness->Frames(30);
    ASSERT_EQ(world().scenes().ActiveSceneBuildIndex(), game::Scenes::Splash);
    EXPECT_NE(ShownTexts(world()).find("Orcwatch"), std::string::npos);
    Picture splash;
    ASSERT_TRUE(harness->Screenshot(ShotPath(*harness, "splash"), splash));
    // The title's letters in the band around the middle, nothing bright elsewhere.
    EXPECT_GT(Count(splash, Bright, splash.height * 35 / 100, splash.height * 55 / 100), 500);
    // Of the rest of the picture only the top 30 percent is checked, with fewer than 10 stray
    // bright pixels allowed. For a height of 960 the title band is rows 336 to 527 and this one
    // rows 0 to 287.
    EXPECT_LT(Count(splash, Bright, 0, splash.height * 30 / 100), 10);

    // Waits up to 1200 frames. The null check comes first because there is no level controller
    // during the splash.
    ASSERT_TRUE(harness->RunUntil([&] { return Level() != nullptr && Level()->IsPlayingIntro(); }, 60 * 20));
    // The beta panel greets a first start; it goes with its continue button.
    ASSERT_TRUE(harness->RunUntil([&] { return harness->ContinuePastWelcome(); }, 120));
    harness->Frames(30);
    // Asked again after the beta panel is closed, since the click on its continue button must not
    // have ended the flight; otherwise the double click below would have nothing to skip.
    ASSERT_TRUE(Level()->IsPlayingIntro());
    EXPECT_NE(ShownTexts(world()).find("tap to skip"), std::string::npos);
    Picture flight;
    ASSERT_TRUE(harness->Screenshot(ShotPath(*harness, "intro"), flight));

    // A double click in a corner, where no plot lies, skips the flight.
    SdlPointer pointer(*harness);
    const Vec2 corner{20.0f, 20.0f};
    pointer.Click(corner);
    pointer.Click(corner);
    ASSERT_TRUE(harness->SettleInGameScene(false, 60 * 10)) << "the double click ended the flight";
    EXPECT_EQ(ShownTexts(world()).find("tap to skip"), std::string::npos);

    game::TutorialManager* tutorial = game::TutorialManager::Find();
    ASSERT_NE(tutorial, nullptr);
    // The step is checked before the arrows are counted, so a failure tells whether the tutorial
    // is at the wrong step or its arrows are missing.
    EXPECT_EQ(tutorial->CurrentTutorialStep(), game::Enums::TutorialStep::Step2ClickEmptyBuidling);
    int shown = 0;
    // Entries in the list may be null, so each is tested before it is asked whether it shows.
    for (const auto& arrow : tutorial->CurrentArrows())
        shown += arrow && arrow->IsShown() ? 1 : 0;
    EXPECT_GE(shown, 2);
    Picture town;
    ASSERT_TRUE(harness->Screenshot(ShotPath(*harness, "town"), town));
    // The count above covers only the arrows' own state. This one looks for their colour in the
    // drawn picture and fails if they are marked as shown but never reach the screen.
    EXPECT_GT(Count(town, Gold, 0, town.height), 60) << "the gold arrows show over the plots";
}

TEST_F(FirstMinuteTest, EscOpensTheSettingsAndClosesThem) {
    for (const WindowSize size : {WindowSize{540, 960}, WindowSize{1280, 720}}) {
        options_.window = size;
        Start(options_);
        ASSERT_TRUE(harness->SettleInGameScene(true));
        auto* settings = world().FindFirst<game::SettingsWindow>(true);
        ASSERT_NE(settings, nullptr);
        SdlPointer pointer(*harness);
        pointer.Key(SDLK_ESCAPE);
        harness->Frames(30);
        EXPECT_TRUE(settings->IsVisible());
        Picture shot;
        ASSERT_TRUE(harness->Screenshot(ShotPath(*harness, "settings-" + Size()), shot));
        EXPECT_NE(ShownTexts(world()).find("Back to map"), std::string::npos);
        // The same key must now close the window it opened; the 30 frames after each press give
        // the window time to change before it is checked.
        pointer.Key(SDLK_ESCAPE);
        harness->Frames(30);
        EXPECT_FALSE(settings->IsOpen());
        // Closes this client before the next round. Start creates the new client before the
        // assignment drops the old one, so without the reset both would be alive at once.
        harness.reset();
    }
}

// Whether the panel of a window lies on the screen whole.
bool PanelFits(const GameObject& window) {
    // Measures the child named "Panel", not the window's root object. A window without that child,
    // or a panel without a screen rectangle, counts as not fitting.
    const Transform* panel = window.transform().Find("Panel");
    const std::optional<UiRect> rect =
        panel == nullptr ? std::nullopt : RectTransform::Of(panel->gameObject()).ScreenRect();
    // Touching the edge is allowed: on a screen 540 wide a right edge at 540 passes and one at 541
    // fails.
    return rect && rect->min.x >= 0 && rect->min.y >= 0 &&
           rect->max.x <= static_cast<float>(orc::Screen::Width()) &&
           rect->max.y <= static_cast<float>(orc::Screen::Height());
}

TEST_F(FirstMinuteTest, TheShellWindowsFitBothWindowShapes) {
    for (const WindowSize size : {WindowSize{540, 960}, WindowSize{1280, 720}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        options_.window = size;
        Start(options_);
        ASSERT_TRUE(harness->SettleInGameScene(true));
        auto* rate = world().FindFirst<game::RateUsWindow>(true);
        auto* settings = world().FindFirst<game::SettingsWindow>(true);
        auto* beta = world().FindFirst<game::PanelBetaWindow>(true);
        ASSERT_TRUE(rate != nullptr && settings != nullptr && beta != nullptr);
        for (game::WindowState* window : std::initializer_list<game::WindowState*>{rate, settings, beta}) {
            // The list holds the windows by their shared WindowState type, while the game object
            // is reached through Component. The cast crosses from one base to the other within the
            // same object.
            auto* shown = dynamic_cast<Component*>(window);
            if (window == rate)
                rate->ShowWindow();
            else if (window == settings)
                settings->ShowWindow();
            else
                beta->ShowWindow();
            harness->Frames(30);
            EXPECT_TRUE(PanelFits(shown->gameObject())) << shown->gameObject().Name();
            Picture shot;
            ASSERT_TRUE(
                harness->Screenshot(ShotPath(*harness, shown->gameObject().Name() + "-" + Size()), shot));
            // Each window is closed, and given 30 frames to go, before the next one opens, so
            // every picture and fit check concerns a single window.
            window->ForceCloseWindow();
            harness->Frames(30);
        }
        // The question before erasing, over the settings.
        settings->ShowWindow();
        harness->Frames(30);
        // Called directly, without a click. The test stops at the question and never confirms it.
        settings->DeleteData();
        harness->Frames(30);
        EXPECT_NE(ShownTexts(world()).find("This deletes all your progress."), std::string::npos);
        Picture shot;
        ASSERT_TRUE(harness->Screenshot(ShotPath(*harness, "delete-" + Size()), shot));
        harness.reset();
    }
}

TEST_F(FirstMinuteTest, SettingsReachTheWindowTheSoundAndTheFramePacer) {
    // Set before Start because the cap is handed over with the client's options, as the command
    // line would do it.
    options_.fpsCap = 45;
    Start(options_);
    harness->Frames(2);
    EXPECT_EQ(harness->client().Pacer().LastTarget(), 45) << "--fps-cap holds the pacer";

    game::PlayerSettings::SetMusicVolume(0.3f);
    game::PlayerSettings::SetInterfaceScale(0.7f);
    // No frame runs between the setters and these checks, so the volume and the scale have to
    // arrive at once. The fullscreen switch below is read only after two frames.
    EXPECT_NEAR(world().System<AudioSystem>().GroupVolume(AudioGroup::Music), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(CanvasScaler::UserScale(), 0.7f);
    game::PlayerSettings::SetFullscreen(true);
    harness->Frames(2);
    EXPECT_TRUE(harness->client().Window().IsFullscreen());
    // Switching back checks the other direction too, and leaves the setting windowed at the end.
    game::PlayerSettings::SetFullscreen(false);
    harness->Frames(2);
    EXPECT_FALSE(harness->client().Window().IsFullscreen());
}

TEST_F(FirstMinuteTest, ThePacerHoldsThePlayersCapUnlessTheCommandLineOrAFixedStepRunSaysOtherwise) {
    // The rule is a static function of the options and the player's cap, so this test needs
    // neither a client nor a display.
    Options windowed;
    EXPECT_EQ(Client::FrameRateTargetFor(windowed, 30), 30);
    // A player's cap of 0 is passed on as it is and not replaced by a default.
    EXPECT_EQ(Client::FrameRateTargetFor(windowed, 0), 0);
    Options capped;
    capped.fpsCap = 90;
    EXPECT_EQ(Client::FrameRateTargetFor(capped, 30), 90);
    Options measured;
    // A run with a fixed number of frames gets target 0 even though the player's cap is 30.
    measured.frames = 100;
    EXPECT_EQ(Client::FrameRateTargetFor(measured, 30), 0);
}

}  // namespace
}  // namespace orc::app::testing
