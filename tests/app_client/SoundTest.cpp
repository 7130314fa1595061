// The sounds the build synthesises and their way out through SDL's audio.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/client/SdlAudioDevice.h"
#include "app/client/SoundBank.h"
#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/GameAudio.h"
#include "game/audio/GameSounds.h"
#include "game/audio/MusicController.h"
#include "game/core/PlayerSettings.h"

namespace orc::app {
namespace {

// What the build synthesised.
std::filesystem::path BuiltSounds() {
    return std::filesystem::path(ORC_SOUNDS_DIR);
}

TEST(Sounds, TheBankHoldsEveryClipTheManifestNamesAtItsLength) {
    const auto bank = SoundBank::Load(BuiltSounds());
    ASSERT_GE(bank->Entries().size(), 10u);
    EXPECT_EQ(bank->Count(), bank->Entries().size());
    for (const char* name : {"Music/Calm", "Music/Battle", "SFX/LevelUp", "SFX/Sawmill", "SFX/Quarry",
                             "SFX/Attack/Sword", "SFX/Attack/Bow", "SFX/Attack/Magic", "SFX/Attack/Orc"}) {
        EXPECT_NE(bank->Find(name), nullptr) << name;
    }
    for (const SoundBank::Entry& e : bank->Entries()) {
        const auto pcm = bank->Find(e.name);
        ASSERT_NE(pcm, nullptr) << e.name;
        EXPECT_NEAR(static_cast<double>(pcm->Frames()) / pcm->rate, e.seconds, 0.01) << e.name;
        float peak = 0;
        for (float s : pcm->samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << e.name << " is (almost) silent";
        EXPECT_LE(peak, 1.0f) << e.name;
    }
    EXPECT_EQ(bank->Find("SFX/Nothing"), nullptr);
}

TEST(Sounds, AMissingFolderLeavesABankWithoutSounds) {
    ScopedLogCapture log;
    const auto bank = SoundBank::Load("/nonexistent/sounds");
    EXPECT_EQ(bank->Count(), 0u);
    EXPECT_TRUE(log->Contains("sounds.json"));
}

TEST(Sounds, ClipsPlayThroughTheAudioOutputUntilTheyEnd) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = SdlAudioDevice::Open(SoundBank::Load(BuiltSounds()), error);
    ASSERT_TRUE(device) << error;
    // Game code names its clips; the bank has the sound.
    const auto click = AudioClip::Make("SFX/Click", 0.08f);
    EXPECT_NE(device->Play(*click, {}), 0u);
    const auto music = AudioClip::Make("Music/Calm", 21.0f);
    const VoiceId loop = device->Play(*music, {.volume = 0.7f, .loop = true});
    EXPECT_NE(loop, 0u);
    EXPECT_EQ(device->PlayingCount(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(device->PlayingCount(), 1);  // the click has ended, the music loops on
    device->Stop(loop);
    EXPECT_EQ(device->PlayingCount(), 0);

    // A clip that carries its own samples plays those; a name without a sound plays nothing.
    const AudioClip beep = AudioClip::FromSamples("Beep", std::vector<float>(4410, 0.5f), 1, 44100);
    EXPECT_NE(device->Play(beep, {}), 0u);
    ScopedLogCapture log;
    EXPECT_EQ(device->Play(*AudioClip::Make("SFX/Unknown", 1.0f), {}), 0u);
    EXPECT_TRUE(log->Contains("SFX/Unknown"));
}

}  // namespace
}  // namespace orc::app

namespace orc::app {
namespace {

// The player's sound settings travel from the store through the game's audio to the mixer.
TEST(Sounds, ThePlayersVolumesAndMuteReachTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ScopedPreferenceStore store;
    World world;
    std::string error;
    auto opened = SdlAudioDevice::Open(SoundBank::Load(BuiltSounds()), error);
    ASSERT_TRUE(opened) << error;
    SdlAudioDevice* device = opened.get();
    world.System<AudioSystem>().SetDevice(std::move(opened));
    game::MusicController::ResetClassStateForTests();
    game::BuildGameAudio(world.CreateObject("Game").transform());
    FrameDriver driver(world);
    driver.Frames(1);
    const auto* music = world.FindFirst<game::MusicController>();
    ASSERT_NE(music, nullptr);
    const VoiceId calm = music->CalmMusicPlayer()->Voice();
    ASSERT_NE(calm, 0u);
    ASSERT_TRUE(device->MixerSettingsOf(calm).has_value()) << "the bank has the calm music";

    game::PlayerSettings::SetMusicVolume(0.5f);
    game::PlayerSettings::SetMuted(true);
    game::PlayerSettings::ApplySound(world);
    driver.Frames(1);
    EXPECT_NEAR(device->MixerSettingsOf(calm)->volume, 0.7f * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(device->MixerMasterVolume(), 0.0f);
    game::PlayerSettings::SetMuted(false);
    game::PlayerSettings::ApplySound(world);
    EXPECT_FLOAT_EQ(device->MixerMasterVolume(), 1.0f);
    world.Shutdown();
    game::MusicController::ResetClassStateForTests();
}

// The game asks for its sounds by name and length; the synthesised set must hold each of them at
// least that long (a clip that does not loop is cut off at the length the game knows).
TEST(Sounds, EverySoundTheGameNamesIsInTheSynthesisedSet) {
    const auto bank = SoundBank::Load(BuiltSounds());
    using S = game::GameSounds;
    for (const S::Sound& sound :
         {S::kCalmMusic, S::kBattleMusic, S::kLevelUp, S::kSawmill, S::kQuarry, S::kSwordAttack,
          S::kBowAttack, S::kCrossbowAttack, S::kMagicAttack, S::kHealAttack, S::kOrcAttack, S::kVictory}) {
        SCOPED_TRACE(std::string(sound.name));
        const auto pcm = bank->Find(std::string(sound.name));
        ASSERT_NE(pcm, nullptr);
        EXPECT_NEAR(static_cast<double>(pcm->Frames()) / pcm->rate, sound.seconds, 0.01);
    }
}

}  // namespace
}  // namespace orc::app
