// The settings, the rating prompt and the beta panel in the real game scene: when they open, what
// their buttons do, and the play time the rating prompt counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/fx/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/EventStream.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/PlayerSettings.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/progression/LevelUpEffect.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/KeyboardShortcuts.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/TopBar.h"
#include "game/ui/YesNoPopupWindow.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game {
namespace {

using testing::TapOn;

// The remote minutes before the rating prompt, and nothing else.
class FixedRatingMinutes : public RemoteConfigService {
public:
    explicit FixedRatingMinutes(int minutes) : minutes_(minutes) {}
    void SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>&) override {}
    // The callback is never called. The configured minutes are available from the getters without
    // a fetch having to finish.
    void Fetch(std::chrono::seconds, std::function<void(FetchTaskOutcome)>) override {}
    void Activate() override {}
    // The number is served as text here and as an integer below, so both getters agree whichever
    // one is used.
    std::string GetString(const std::string& key) const override {
        return key == RemoteConfigManager::MINUTES_TO_SHOW_RATE_US_WINDOW ? std::to_string(minutes_) : "";
    }
    std::int64_t GetInt64(const std::string& key) const override {
        return key == RemoteConfigManager::MINUTES_TO_SHOW_RATE_US_WINDOW ? minutes_ : 0;
    }
    FetchStatus LastFetchStatus() const override { return FetchStatus::Success; }
    FetchFailureReason LastFailureReason() const override { return FetchFailureReason::None; }
    SystemTime ThrottledEndTime() const override { return {}; }
    SystemTime LastFetchTime() const override { return {}; }

private:
    int minutes_;
};

// Notes each link instead of opening it, and reports success. The platform takes ownership of the
// opener, so the list lives in the fixture, where a test can read it.
class RecordingLinks : public LinkOpener {
public:
    explicit RecordingLinks(std::vector<std::string>& opened) : opened_(opened) {}
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

class ShellWindowsTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        testing::ResetWindowSingletons();
        // The result holds a value only when loading failed, so an empty one is what lets the test
        // go on.
        ASSERT_FALSE(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()).has_value());
        Platform::Install(std::make_unique<RecordingLinks>(links));
        // Only the address of the fixture's member is passed, so TearDown has to take it out again
        // before the member is destroyed.
        Input::Install(&input);
        WriteRunKeys();
        // Level 1 was played before: no intro flight.
        store->SetInt("Level1StartupDone", 1);
    }
    // The base tears down first, while input and database are still installed; only then are they
    // removed.
    void TearDown() override {
        GameSceneTest::TearDown();
        Input::Install(nullptr);
        GameResourcesDatabase::Uninstall();
        testing::ResetWindowSingletons();
    }

    // The remote minutes are installed before the scene loads, so that they are there when the hub
    // starts. Keys a test wants read at the start must be in the store before this call.
    void Start(int ratingMinutes = 5) {
        Platform::Install(std::make_unique<FixedRatingMinutes>(ratingMinutes));
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(2);
        ASSERT_NE(Hub(), nullptr);
    }
    template <typename Window>
    Window& Find() {
        // The `true` includes inactive objects. It is needed because a closed window's object is
        // switched off.
        auto* window = world.FindFirst<Window>(true);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Goes through a tap on the screen, so a covered or hidden button fails here. The half second
    // afterwards lets fades finish, and tests that count play time have to allow for it.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(TapOn(world, *button)) << button->gameObject().Name() << " is not on screen";
        driver.Seconds(0.5);
    }
    void Tap(ButtonWithText* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->GetButton());
    }
    // Press and release fall into separate input frames, with one game frame between them in which
    // the press can be seen. The stamps use the unscaled clock because the scaled one stands still
    // while some windows are open.
    void PressKey(KeyCode key) {
        input.BeginFrame(world.time().unscaledTime);
        input.KeyDown(key);
        driver.Frames(1);
        input.BeginFrame(world.time().unscaledTime);
        input.KeyUp(key);
        driver.Seconds(0.5);
    }
    bool RateOpen() { return Find<RateUsWindow>().IsOpen(); }
    static std::string ShownText(GameObject& object) {
        // The label may be missing, in which case the text counts as empty.
        const Text* label = object.GetComponentInChildren<Text>();
        return label == nullptr ? "" : label->GetText();
    }

    InputState input;
    std::vector<std::string> links;
};

TEST_F(ShellWindowsTest, TheRatingPromptOpensAfterTheConfiguredPlayTimeAndStopsTheClock) {
    SkipShellPrompts();
    // The prompt opens only while the game is not marked as rated. SkipShellPrompts comes first,
    // so it cannot put the key back.
    store->DeleteKey("GameRated");
    // Five minutes are 300 seconds, so 10 remain. After 9.5 the count is about 299.5 and nothing
    // opens; 0.7 more brings it to about 300.2 and the prompt appears.
    store->SetFloat("GameTime", 290.0f);
    Start(5);
    EXPECT_FLOAT_EQ(Hub()->RateUsWindowTimeInSec(), 300.0f);
    driver.Seconds(9.5);
    EXPECT_FALSE(RateOpen());
    driver.Seconds(0.7);
    ASSERT_TRUE(RateOpen());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    // Opening the prompt starts the count again from zero.
    EXPECT_FLOAT_EQ(Hub()->CurrentTimeInGame(), 0.0f);
    // These are real seconds, which pass although the time scale is 0.
    driver.Seconds(20.0);
    EXPECT_FLOAT_EQ(Hub()->CurrentTimeInGame(), 0.0f) << "no play time counts while the prompt is open";

    // Later: the prompt goes, the clock runs, and the next full period brings it back.
    Tap(Find<RateUsWindow>().LaterButton());
    EXPECT_FALSE(RateOpen());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    EXPECT_FALSE(store->HasKey("GameRated"));
    // Tap has already let up to half a second pass, so the count is at most about 298.5 here, and
    // about 301 after the next 3 seconds.
    driver.Seconds(298.0);
    EXPECT_FALSE(RateOpen());
    driver.Seconds(3.0);
    EXPECT_TRUE(RateOpen());
}

TEST_F(ShellWindowsTest, RatingOpensTheStorePageAndEndsTheCountForGood) {
    SkipShellPrompts();
    store->DeleteKey("GameRated");
    // One second short of the 300, so the 1.5 seconds below are enough to open the prompt.
    store->SetFloat("GameTime", 299.0f);
    Start(5);
    driver.Seconds(1.5);
    ASSERT_TRUE(RateOpen());
    Tap(Find<RateUsWindow>().RateButton());
    EXPECT_FALSE(RateOpen());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    // Comparing the whole list also shows that the page was opened exactly once.
    EXPECT_EQ(links, std::vector<std::string>{GameResourcesDatabase::GetStorePageLink()});
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(links.front().rfind("https://", 0), 0u);
    EXPECT_EQ(store->GetInt("GameRated"), 1);
    EXPECT_NE(FindEvent("game_rated"), nullptr);
    const float counted = Hub()->CurrentTimeInGame();
    // Longer than the full 300 second period, so a count that was still running would have brought
    // the prompt back.
    driver.Seconds(400.0);
    EXPECT_FALSE(RateOpen());
    EXPECT_FLOAT_EQ(Hub()->CurrentTimeInGame(), counted);
}

TEST_F(ShellWindowsTest, ZeroConfiguredMinutesNeverPromptAndCountNothing) {
    SkipShellPrompts();
    store->DeleteKey("GameRated");
    store->SetFloat("GameTime", 290.0f);
    Start(0);
    // 290 + 30 would pass the 300 seconds of a five minute setting, so the unchanged 290 shows
    // that the count itself is off.
    driver.Seconds(30.0);
    EXPECT_FALSE(RateOpen());
    EXPECT_FLOAT_EQ(Hub()->CurrentTimeInGame(), 290.0f);
}

TEST_F(ShellWindowsTest, AFreshStoreGreetsWithTheBetaPanelOnceAndTheTopBarOpensItAgain) {
    // SkipShellPrompts is left out so that the greeting appears. The stored 100 seconds keep the
    // rating prompt far away from its 300.
    store->SetFloat("GameTime", 100.0f);
    Start(5);
    auto& beta = Find<PanelBetaWindow>();
    EXPECT_TRUE(beta.IsOpen());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    const float whenOpened = Hub()->CurrentTimeInGame();
    driver.Seconds(5.0);
    EXPECT_FLOAT_EQ(Hub()->CurrentTimeInGame(), whenOpened) << "no play time counts while the panel is open";

    Tap(beta.GoRedditButton());
    EXPECT_EQ(links, std::vector<std::string>{GameResourcesDatabase::GetCommunityPageLink()});
    EXPECT_TRUE(beta.IsOpen()) << "the community page leaves the panel open";
    Tap(beta.ContinueButton());
    EXPECT_FALSE(beta.IsOpen());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    driver.Seconds(2.0);
    // 100 stored seconds plus the 2 just run give about 102, so 101 leaves a margin of a second.
    EXPECT_GT(Hub()->CurrentTimeInGame(), 101.0f);

    Tap(Find<TopBar>().ShowBetaPanelButton());
    EXPECT_TRUE(beta.IsOpen());

    // The next start of the game does not greet again.
    world.scenes().LoadScene(Scenes::Loading);
    // The frame lets the change of scene take place before the singletons drop the windows of the
    // old one.
    driver.Frames(1);
    testing::ResetWindowSingletons();
    world.scenes().LoadScene(Scenes::Game);
    driver.Frames(2);
    // The first greeting was noted in the store, which outlives the change of scene.
    EXPECT_FALSE(Find<PanelBetaWindow>().IsOpen());
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(ShellWindowsTest, TheClockWaitsForTheLastOfTwoOpenWindows) {
    store->DeleteKey("GameRated");
    Start(5);
    auto& beta = Find<PanelBetaWindow>();
    ASSERT_TRUE(beta.IsOpen());
    // Opened directly, without waiting for the play time, so that two clock-stopping windows
    // overlap.
    Find<RateUsWindow>().ShowWindow();
    ASSERT_TRUE(RateOpen());

    Tap(beta.ContinueButton());
    EXPECT_FALSE(beta.IsOpen());
    // Closing one window must not restart the clock by itself; it runs again only when the last
    // holder has let go.
    EXPECT_EQ(world.time().timeScale, 0.0f) << "the rating prompt is still open";
    const float whenFirstClosed = Hub()->CurrentTimeInGame();
    driver.Seconds(3.0);
    EXPECT_FLOAT_EQ(Hub()->CurrentTimeInGame(), whenFirstClosed);

    Tap(Find<RateUsWindow>().LaterButton());
    EXPECT_EQ(world.time().timeScale, 1.0f);
    driver.Seconds(2.0);
    // Two seconds have passed since the tap, so one second of growth leaves room for the fade and
    // single frames.
    EXPECT_GT(Hub()->CurrentTimeInGame(), whenFirstClosed + 1.0f);

    // A window taken away with its scene lets go of the clock too.
    Tap(Find<TopBar>().ShowBetaPanelButton());
    // The panel is deliberately still open when the scene is left, so its closing code path is not
    // what frees the clock.
    ASSERT_EQ(world.time().timeScale, 0.0f);
    world.scenes().LoadScene(Scenes::Loading);
    driver.Frames(1);
    EXPECT_EQ(world.time().timeScale, 1.0f);
}

TEST_F(ShellWindowsTest, LeavingForTheMapAsksFirstAndCancellingChangesNothing) {
    SkipShellPrompts();
    Start();
    auto& settings = Find<SettingsWindow>();
    Tap(Find<TopBar>().SettingsButton());
    ASSERT_TRUE(settings.IsVisible());
    auto& question = Find<YesNoPopupWindow>();

    Tap(settings.BackToMapButton());
    ASSERT_TRUE(question.IsVisible());
    EXPECT_EQ(question.PopupTitleText()->GetText(), "Are you sure?");
    EXPECT_EQ(question.PopupBodyText()->GetText(), "Are you sure you want to leave this game?");
    EXPECT_TRUE(question.ConfirmButton()->CompareTexts("Confirm"));
    EXPECT_TRUE(question.DeclineButton()->CompareTexts("Cancel"));
    Tap(question.DeclineButton());
    EXPECT_FALSE(question.IsOpen());
    // The level is still marked as active, because only the confirmation removes this key.
    EXPECT_EQ(store->GetInt("ActiveLevel"), 1);
    EXPECT_EQ(world.scenes().ActiveSceneBuildIndex(), Scenes::Game);

    // The settings stayed open beneath the question, so the button can be tapped again directly.
    Tap(settings.BackToMapButton());
    Tap(question.ConfirmButton());
    EXPECT_FALSE(store->HasKey("ActiveLevel"));
    // The change of scene may take longer than the half second in Tap, so it is awaited for up to
    // 10 seconds.
    EXPECT_TRUE(
        driver.Until([&] { return world.scenes().ActiveSceneBuildIndex() == Scenes::StageMap; }, 10.0));
}

TEST_F(ShellWindowsTest, DeletingTheDataAsksFirstThenErasesEverythingAndQuits) {
    SkipShellPrompts();
    Start();
    Tap(Find<TopBar>().SettingsButton());
    auto& settings = Find<SettingsWindow>();
    auto& question = Find<YesNoPopupWindow>();
    Tap(settings.DeleteDataButton());
    ASSERT_TRUE(question.IsVisible());
    EXPECT_EQ(question.PopupTitleText()->GetText(), "Are you sure?");
    EXPECT_EQ(question.PopupBodyText()->GetText(), "This deletes all your progress.");
    EXPECT_TRUE(question.ConfirmButton()->CompareTexts("Delete"));
    EXPECT_TRUE(question.DeclineButton()->CompareTexts("Cancel"));
    Tap(question.DeclineButton());
    // Declining leaves both the stored progress and the running game alone.
    EXPECT_TRUE(store->HasKey("CurrentLevel"));
    EXPECT_FALSE(world.QuitRequested());

    Tap(settings.DeleteDataButton());
    Tap(question.ConfirmButton());
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_FALSE(store->HasKey("CurrentLevel"));
    // The shell's own keys go as well as the progress, not just the level.
    EXPECT_FALSE(store->HasKey("BetaPanelShown"));
}

TEST_F(ShellWindowsTest, EscClosesTheTopmostWindowAndOpensTheSettingsWhenNoneIsOpen) {
    SkipShellPrompts();
    Start();
    auto& settings = Find<SettingsWindow>();
    auto& question = Find<YesNoPopupWindow>();
    // With no window open, the key opens the settings instead of closing something.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(settings.IsVisible());
    Tap(settings.BackToMapButton());
    ASSERT_TRUE(question.IsVisible());
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(question.IsOpen()) << "the popup over the settings goes first";
    EXPECT_TRUE(settings.IsOpen());
    // Confirming would have deleted this key, so its presence shows that the confirm action did
    // not run.
    EXPECT_TRUE(store->HasKey("ActiveLevel")) << "closing the question is no answer";
    PressKey(KeyCode::Escape);
    EXPECT_FALSE(settings.IsOpen());
}

TEST_F(ShellWindowsTest, SettingsAreStoredAppliedAtOnceAndKeptForTheNextStart) {
    SkipShellPrompts();
    Start();
    auto& settings = Find<SettingsWindow>();
    Tap(Find<TopBar>().SettingsButton());
    EXPECT_EQ(settings.MusicVolumeText()->GetText(), "Music 80%");
    // Each tap is a step of 10 points: the music goes from 80 to 70 to 60, and the effects go down
    // to 90 with one tap.
    Tap(settings.MusicDownButton());
    Tap(settings.MusicDownButton());
    Tap(settings.EffectsDownButton());
    Tap(settings.MuteButton());
    Tap(settings.FrameRateButton());
    Tap(settings.InterfaceScaleButton());
    Tap(settings.FullscreenButton());
    EXPECT_EQ(settings.MusicVolumeText()->GetText(), "Music 60%");
    EXPECT_EQ(settings.EffectsVolumeText()->GetText(), "Effects 90%");
    EXPECT_TRUE(InterfaceWidgets::CaptionOf(*settings.MuteButton())->GetText() == "Sound: off");
    EXPECT_EQ(InterfaceWidgets::CaptionOf(*settings.FrameRateButton())->GetText(), "Frame rate: 120");
    EXPECT_EQ(InterfaceWidgets::CaptionOf(*settings.InterfaceScaleButton())->GetText(), "Interface: 70%");

    // The M key turns the sound back on.
    PressKey(KeyCode::M);
    // The mute button had switched the sound off, so the key has to toggle it and not just mute.
    EXPECT_FALSE(PlayerSettings::Muted());

    // The stored settings are what a new start reads.
    store->FlushSync();
    world.scenes().LoadScene(Scenes::Loading);
    driver.Frames(1);
    // The volumes are reached in steps of a tenth, which floats cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(PlayerSettings::MusicVolume(), 0.6f, 1e-5f);
    EXPECT_NEAR(PlayerSettings::EffectsVolume(), 0.9f, 1e-5f);
    EXPECT_FALSE(PlayerSettings::Muted());
    EXPECT_TRUE(PlayerSettings::Fullscreen());
    EXPECT_EQ(PlayerSettings::FrameRateCap(), 120);
    EXPECT_FLOAT_EQ(PlayerSettings::InterfaceScale(), 0.7f);

    // And the sound takes them.
    PlayerSettings::ApplySound(world);
    const AudioSystem& audio = world.System<AudioSystem>();
    EXPECT_NEAR(audio.GroupVolume(AudioGroup::Music), 0.6f, 1e-5f);
    EXPECT_NEAR(audio.GroupVolume(AudioGroup::Effects), 0.9f, 1e-5f);
    EXPECT_FALSE(audio.IsMuted());
}

TEST_F(ShellWindowsTest, ALevelUpShowsTheBannerForASecond) {
    SkipShellPrompts();
    Start();
    // The search includes inactive objects, and the banner below it is hidden until a level-up.
    auto* effect = world.FindFirst<LevelUpEffect>(true);
    ASSERT_NE(effect, nullptr);
    GameObject* banner = effect->transform().Find("Banner") != nullptr
                             ? &effect->transform().Find("Banner")->gameObject()
                             : nullptr;
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->ActiveInHierarchy());
    EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    // One frame after the event is enough for the banner to appear.
    driver.Frames(1);
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_NE(ShownText(*banner), "");
    // Just past the one second for which the banner stays up.
    driver.Seconds(1.1);
    EXPECT_FALSE(banner->ActiveInHierarchy());
}

TEST_F(ShellWindowsTest, TheFrameRateOverlayIsToggledFromTheSettings) {
    SkipShellPrompts();
    Start();
    auto& settings = Find<SettingsWindow>();
    ASSERT_NE(settings.FPSOverlay(), nullptr);
    EXPECT_FALSE(settings.FPSOverlay()->ActiveSelf());
    Tap(Find<TopBar>().SettingsButton());
    Tap(settings.ShowFPSButton());
    // The overlay's parents must be active too, or it would be switched on without being seen.
    EXPECT_TRUE(settings.FPSOverlay()->ActiveInHierarchy());
    EXPECT_EQ(InterfaceWidgets::CaptionOf(*settings.ShowFPSButton())->GetText(), "Hide FPS");
    // The overlay gets a second of running frames before its text is read.
    driver.Seconds(1.0);
    EXPECT_NE(settings.FPSOverlay()->GetComponent<Text>()->GetText().find("FPS"), std::string::npos);
    Tap(settings.ShowFPSButton());
    EXPECT_FALSE(settings.FPSOverlay()->ActiveSelf());
    int toggles = 0;
    for (const auto& event : events) {
        // The key is compared first, so std::get, which throws on another type, is reached only
        // for click actions.
        for (const auto& [key, value] : event.parameters)
            toggles += key == "click_action" && std::get<std::string>(value) == "toggle_fps" ? 1 : 0;
    }
    // Showing and hiding each send the same action, so the two taps give 2.
    EXPECT_EQ(toggles, 2);
}

}  // namespace
}  // namespace orc::game
