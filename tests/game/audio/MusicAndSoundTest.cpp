// Calm and battle music follow the fighting on the game clock; the level-up fanfare plays for
// every level gained.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/AudioSystem.h"
#include "engine/fx/SilentAudioDevice.h"
#include "game/audio/GameAudio.h"
#include "game/audio/GlobalSoundFXController.h"
#include "game/audio/MusicController.h"
#include "game/core/EventStream.h"

namespace orc::game {
namespace {

// The tests count these messages in the captured log. A fade that is started twice logs twice,
// which the volumes alone would not show.
constexpr const char* kToBattle = "Fading music to BATTLE";
constexpr const char* kToCalm = "Fading music to calm";

class MusicAndSoundTest : public ::testing::Test {
protected:
    MusicAndSoundTest() {
        // Class state outlives a world, so it is cleared before the audio is built and once more
        // after the shutdown; otherwise one test's music state would carry into the next.
        MusicController::ResetClassStateForTests();
        BuildGameAudio(world.CreateObject("Game").transform());
        music = world.FindFirst<MusicController>();
        driver.Frames(1);
    }
    ~MusicAndSoundTest() override {
        // Members are destroyed only after this body ends, so without the explicit shutdown the
        // world would still be running while the class state is reset.
        world.Shutdown();
        MusicController::ResetClassStateForTests();
    }

    float Calm() const { return music->CalmMusicPlayer()->Volume(); }
    float Battle() const { return music->BattleMusicPlayer()->Volume(); }
    // Long enough for any fade between silence and full volume.
    double FadeSeconds() const { return 1.0 / music->fadeSpeed + 0.2; }

    // Members are built in this order and destroyed in reverse: the log capture is there before
    // the world and outlives it, and the driver, which refers to the world, goes first.
    ScopedLogCapture log;
    World world;
    FrameDriver driver{world};
    MusicController* music = nullptr;
};

TEST_F(MusicAndSoundTest, CalmAtFirstBattleOnTheFirstAttackAndCalmThreeSecondsAfterTheLast) {
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsCalmMusicPlaying());
    EXPECT_FLOAT_EQ(Calm(), 0.7f);
    EXPECT_FLOAT_EQ(Battle(), 0.0f);
    EXPECT_TRUE(music->CalmMusicPlayer()->IsPlaying());
    EXPECT_TRUE(music->BattleMusicPlayer()->IsPlaying()) << "both tracks loop; only the volumes move";

    // This call stands for an attack seen on screen. The switch is checked before any frame runs,
    // so it has to happen inside the call itself.
    music->ResetBattleVisibleOnScreenCounter();
    EXPECT_FALSE(music->IsCalmMusicPlaying());
    EXPECT_EQ(log->Count(LogLevel::Info, kToBattle), 1);

    // A fight that goes on keeps the battle music without starting its fade again.
    for (int second = 0; second < 10; ++second) {
        // One second between attacks stays under the three-second limit, so the battle timer does
        // not run out during the loop.
        driver.Seconds(1.0);
        music->ResetBattleVisibleOnScreenCounter();
    }
    EXPECT_LE(Calm(), 0.0f);
    EXPECT_GE(Battle(), 0.7f);
    EXPECT_LE(Battle(), 0.7f + 0.05f) << "the last step overshoots by one frame's change at most";
    EXPECT_FALSE(music->IsCalmMusicPlaying());
    EXPECT_EQ(log->Count(LogLevel::Info, kToBattle), 1);
    EXPECT_EQ(log->Count(LogLevel::Info, kToCalm), 0);

    // No frame has run since the loop's last reset, so this is the exact game time of the last
    // attack. The 0.05 s of tolerance below leaves room for whole frames.
    const double lastAttack = world.time().time;
    ASSERT_TRUE(driver.Until([&] { return music->IsCalmMusicPlaying(); }, 5.0));
    EXPECT_NEAR(world.time().time - lastAttack, 3.0, 0.05);
    EXPECT_EQ(log->Count(LogLevel::Info, kToCalm), 1);
    driver.Seconds(FadeSeconds());
    EXPECT_GE(Calm(), 0.7f);
    EXPECT_LE(Battle(), 0.0f);
}

TEST_F(MusicAndSoundTest, AnAttackDuringTheCalmFadeTurnsBackToBattleAtOnce) {
    music->ResetBattleVisibleOnScreenCounter();
    ASSERT_TRUE(driver.Until([&] { return music->IsCalmMusicPlaying(); }, 5.0));
    driver.Seconds(0.5);
    const float calmMidFade = Calm();
    // These two checks prove that the fade is still under way. At 0 or at 0.7 the later comparison
    // could not tell a cancelled fade from one that had not begun or had already ended.
    ASSERT_GT(calmMidFade, 0.0f);
    ASSERT_LT(calmMidFade, 0.7f);

    music->ResetBattleVisibleOnScreenCounter();
    EXPECT_FALSE(music->IsCalmMusicPlaying());
    driver.Seconds(0.2);
    EXPECT_LT(Calm(), calmMidFade) << "the calm fade-in was cancelled";
    driver.Seconds(FadeSeconds());
    EXPECT_LE(Calm(), 0.0f);
    EXPECT_GE(Battle(), 0.7f);
}

TEST_F(MusicAndSoundTest, TheMusicStandsStillWhileTheGameClockIsStopped) {
    music->ResetBattleVisibleOnScreenCounter();
    driver.Seconds(0.5);
    const float battle = Battle();
    // Frames go on while game time stands still. The ten seconds are well over the three-second
    // battle timer, so a timer running on real time would have returned to calm.
    world.time().timeScale = 0.0f;
    driver.Seconds(10.0);
    EXPECT_FALSE(music->IsCalmMusicPlaying()) << "the battle timer waits for the game clock";
    EXPECT_FLOAT_EQ(Battle(), battle);
    world.time().timeScale = 1.0f;
    ASSERT_TRUE(driver.Until([&] { return music->IsCalmMusicPlaying(); }, 5.0));
}

TEST_F(MusicAndSoundTest, MusicPlaysInTheMusicGroupAndFollowsItsVolume) {
    AudioSystem& audio = world.System<AudioSystem>();
    audio.SetGroupVolume(AudioGroup::Music, 0.5f);
    driver.Frames(1);
    const SilentAudioDevice* device = audio.Silent();
    ASSERT_NE(device, nullptr);
    // Without this flag the test would also pass if the calm track had not been played at all,
    // because the loop would check nothing.
    bool sawCalm = false;
    for (const auto& played : device->History()) {
        if (played.clip != "Music/Calm")
            continue;
        sawCalm = true;
        // The device gets the source's volume times the group's: 0.7 x 0.5 = 0.35.
        EXPECT_NEAR(device->Settings(played.voice).volume, 0.35f, 1e-4f);
    }
    EXPECT_TRUE(sawCalm);
}

TEST_F(MusicAndSoundTest, TwoLevelUpsInOneFramePlayTheFanfareTwice) {
    const SilentAudioDevice* device = world.System<AudioSystem>().Silent();
    ASSERT_NE(device, nullptr);
    // No frame runs between the two events or before the count, so each event must start the sound
    // while it is being fired.
    EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    EventStream::FireEvent(Enums::EventTypes::UnitLevelledUp);
    EXPECT_EQ(device->PlayCount("SFX/LevelUp"), 2);
    auto* effects = world.FindFirst<GlobalSoundFXController>();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->LevelUpSoundPlayer()->IsPlaying());
    EXPECT_EQ(effects->LevelUpSoundPlayer()->Time(), 0.0f) << "the second level-up restarted it";
}

}  // namespace
}  // namespace orc::game
