// The sounds the build synthesises and their way out through SDL's audio.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/client/SdlAudioDevice.h"
#include "app/client/SoundBank.h"
#include "engine/base/Log.h"
#include "engine/fx/AudioClip.h"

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
