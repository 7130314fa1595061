/*
 * Checks sound playback without real audio output by reading what a SilentAudioDevice recorded.
 * Calls go to an AudioSource or AudioListener, pass through the world's AudioSystem and end up in
 * the device, where the tests look at history, live voices and master volume. Frames of 1/16 s
 * move the voices along, so clip ends can be predicted to the frame. A last group needs no world
 * and checks how AudioClip works out its length from samples.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/AudioSystem.h"
#include "engine/fx/SilentAudioDevice.h"

namespace orc {
namespace {

class AudioTest : public ::testing::Test {
protected:
    World world;
    FrameDriver driver{world, 1.0 / 16.0};
    AudioSystem& audio = world.System<AudioSystem>();
    // Bound once to the device present at construction. After SetDevice this still names the first
    // device, so the test that swaps devices reads the new one through its own pointer.
    SilentAudioDevice& device = *audio.Silent();
    GameObject& speaker = world.CreateObject("speaker");
    AudioSource* source = speaker.AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> hit = AudioClip::Make("hit", 0.5f);

    // The voice of the latest recorded play, or 0 when nothing has been played yet.
    VoiceId LastVoice() const { return device.History().empty() ? 0 : device.History().back().voice; }
};

TEST_F(AudioTest, TheSilentDeviceRecordsWhatWasPlayed) {
    source->SetClip(hit);
    source->SetVolume(0.7f);
    source->SetLoop(true);
    source->Play();
    ASSERT_EQ(device.History().size(), 1u);
    EXPECT_EQ(device.History()[0].clip, "hit");
    EXPECT_FLOAT_EQ(device.History()[0].volume, 0.7f);
    EXPECT_TRUE(device.History()[0].loop);
    EXPECT_TRUE(device.IsVoicePlaying(LastVoice()));
    // Playing again starts over on a new voice.
    const VoiceId first = LastVoice();
    source->Play();
    EXPECT_FALSE(device.IsVoicePlaying(first));
    EXPECT_EQ(device.PlayCount("hit"), 2);
    EXPECT_EQ(device.PlayingCount(), 1);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioTest, ASoundEndsOnTheRealClockEvenWhileTheGameClockIsStopped) {
    source->SetClip(hit);
    source->Play();
    world.time().timeScale = 0;
    driver.Frames(7);
    EXPECT_TRUE(source->IsPlaying());
    // 7 frames are 0.4375 s of a 0.5 s clip; the eighth reaches 0.5 and ends it, although
    // timeScale is 0.
    EXPECT_FLOAT_EQ(source->Time(), 0.4375f);
    driver.Frames(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
    // Twice the pitch, half the time.
    source->SetPitch(2);
    source->Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s, which is 4 frames. The game clock is still stopped
    // here.
    driver.Frames(4);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALoopingSoundWrapsAndKeepsPlaying) {
    source->SetClip(hit);
    source->SetLoop(true);
    source->Play();
    driver.Frames(20);
    EXPECT_TRUE(source->IsPlaying());
    // 20 frames are 1.25 s: two full passes of 0.5 s and 0.25 s into the third. Wrapping stays on
    // the same voice, so the history still holds one play.
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    EXPECT_EQ(device.PlayCount("hit"), 1);
}

TEST_F(AudioTest, VolumeAndPitchAreKeptInRangeAndReachThePlayingVoice) {
    source->SetClip(hit);
    source->Play();
    // Volume is clamped to 0..1 and pitch to 0..3, so out-of-range values land on the nearest end.
    source->SetVolume(1.5f);
    EXPECT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-0.2f);
    EXPECT_EQ(source->Volume(), 0.0f);
    source->SetVolume(0.35f);
    EXPECT_FLOAT_EQ(device.Settings(LastVoice()).volume, 0.35f);
    source->SetPitch(9);
    EXPECT_EQ(source->Pitch(), 3.0f);
    source->SetPitch(-1);
    EXPECT_EQ(source->Pitch(), 0.0f);
}

TEST_F(AudioTest, NothingPlaysWithoutAClipAndDeactivationStopsTheSound) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(device.History().empty());
    source->SetClip(hit);
    source->Play();
    speaker.SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 0);
    // A music player starts with its object.
    source->SetPlaysOnAwake(true);
    speaker.SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    world.Destroy(speaker);
    // The voice count is checked after one more frame, not directly after Destroy.
    driver.Frames(1);
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioTest, TheMasterVolumeAndMuteSwitchReachTheDevice) {
    auto* listener = world.CreateObject("camera").AddComponent<AudioListener>();
    EXPECT_EQ(audio.Listener(), listener);
    listener->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(device.MasterVolume(), 0.5f);
    listener->SetMuted(true);
    EXPECT_EQ(device.MasterVolume(), 0.0f);
    // While muted, a new master volume is clamped and stored but the device stays at 0. Unmuting
    // then applies the stored 1.0, not the 0.5 set before the mute.
    audio.SetMasterVolume(4);
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
    EXPECT_EQ(device.MasterVolume(), 0.0f);
    listener->SetMuted(false);
    EXPECT_EQ(device.MasterVolume(), 1.0f);
    listener->SetEnabled(false);
    EXPECT_EQ(audio.Listener(), nullptr);
}

TEST_F(AudioTest, ANewDeviceTakesOverAndANullOneIsRefused) {
    source->SetClip(hit);
    source->Play();
    auto replacement = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice* next = replacement.get();
    audio.SetDevice(std::move(replacement));
    EXPECT_EQ(audio.Silent(), next);
    source->Stop();  // its voice died with the old device; the new one is not told about it
    source->Play();
    EXPECT_EQ(next->PlayCount("hit"), 1);
    // Capture starts after the valid swap, so the single warning counted belongs to the null
    // device, which leaves the current one in place.
    ScopedLogCapture log;
    audio.SetDevice(nullptr);
    EXPECT_EQ(audio.Silent(), next);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
}

TEST(AudioClipTest, LengthsComeFromTheSamplesAndBadInputIsReported) {
    ScopedLogCapture log;
    // 88201 values in 2 channels make 44100 whole frames with one value left over. The odd value
    // is dropped, leaving 88200 samples, and 44100 frames at 44100 per second last 1 s.
    const AudioClip stereo =
        AudioClip::FromSamples("tone", std::vector<float>(44100 * 2 + 1, 0.0f), 2, 44100);
    EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
    EXPECT_EQ(stereo.Samples().size(), 88200u);
    EXPECT_TRUE(log->Contains("partial frame"));
    // Zero channels cannot be divided into frames, so the clip ends up without samples and with
    // length 0, and one error names it.
    const AudioClip broken = AudioClip::FromSamples("broken", {0.1f, 0.2f}, 0, 44100);
    EXPECT_FALSE(broken.HasSamples());
    EXPECT_EQ(broken.Length(), 0.0f);
    EXPECT_EQ(log->Count(LogLevel::Error, "'broken'"), 1);
    const AudioClip negative("negative", -2);
    EXPECT_EQ(negative.Length(), 0.0f);
    EXPECT_TRUE(log->Contains("'negative' has an invalid length"));
}

}  // namespace
}  // namespace orc
