/*
 * Checks how Mixer turns started voices into interleaved stereo samples. The clips hold one
 * constant value, so whatever varies in the output comes from the mixer's own volume, ending or
 * clipping. Low rates such as 100 keep the frame counts small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/client/Mixer.h"

namespace orc::app {
namespace {

std::shared_ptr<const Pcm> Constant(float value, int frames, int rate = 100, int channels = 1) {
    auto pcm = std::make_shared<Pcm>();
    pcm->samples.assign(static_cast<std::size_t>(frames * channels), value);
    pcm->channels = channels;
    pcm->rate = rate;
    return pcm;
}

// The buffer starts at 99, so samples that Mix leaves unwritten stand out. Frame n lies at indices
// 2n and 2n + 1.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, AClipPlaysOnceToItsEndOnBothChannels) {
    Mixer mixer(100);
    const VoiceId voice = mixer.Start(Constant(0.5f, 10), {});
    ASSERT_NE(voice, 0u);
    const std::vector<float> out = MixFrames(mixer, 16);
    // Even a single voice goes through the tanh curve: 0.5 comes out as about 0.462.
    EXPECT_NEAR(out[0], std::tanh(0.5f), 1e-5f);
    EXPECT_NEAR(out[1], std::tanh(0.5f), 1e-5f);
    EXPECT_NEAR(out[9 * 2], std::tanh(0.5f), 1e-5f);
    EXPECT_EQ(out[10 * 2], 0.0f);  // ended, and the rest of the buffer is silence
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, LoopsPitchAndRatesDecideHowFastTheClipIsRead) {
    Mixer mixer(200);                                 // output twice the clip's rate
    mixer.Start(Constant(0.2f, 10), {.loop = true});  // 10 clip frames = 20 output frames
    MixFrames(mixer, 1000);
    EXPECT_EQ(mixer.PlayingCount(), 1);  // still looping

    Mixer fast(100);
    const VoiceId voice = fast.Start(Constant(0.2f, 10), {.pitch = 2.0f});
    // Four output frames at double speed read 8 of the 10 clip frames, so the voice is still
    // going.
    MixFrames(fast, 4);
    EXPECT_TRUE(fast.IsPlaying(voice));
    MixFrames(fast, 2);  // 6 frames at double speed read 12 > 10
    EXPECT_FALSE(fast.IsPlaying(voice));
}

TEST(Mixer, VolumeChangesGlideOverABufferAndMasterAndStopApply) {
    Mixer mixer(100);
    const VoiceId voice = mixer.Start(Constant(0.5f, 1000), {.volume = 1.0f, .loop = true});
    MixFrames(mixer, 10);
    mixer.Change(voice, {.volume = 0.0f, .loop = true});
    const std::vector<float> fade = MixFrames(mixer, 10);
    EXPECT_GT(fade[0], fade[18]);  // falling through the buffer, no jump to silence
    EXPECT_GT(fade[18], 0.0f);
    EXPECT_EQ(MixFrames(mixer, 10)[0], 0.0f);

    mixer.Change(voice, {.volume = 1.0f, .loop = true});
    mixer.SetMasterVolume(0.0f);
    // This buffer takes up the change of volume; silence is checked in the one after it.
    MixFrames(mixer, 10);
    EXPECT_EQ(MixFrames(mixer, 10)[6], 0.0f);  // muted master
    mixer.Stop(voice);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    mixer.Stop(voice);  // twice is harmless
}

TEST(Mixer, ManyLoudVoicesAreClippedSoftlyAndEmptyClipsRefused) {
    Mixer mixer(100);
    for (int i = 0; i < 20; ++i)
        mixer.Start(Constant(0.9f, 100), {});
    // Twenty voices of 0.9 could add up to 18, which tanh presses to just about 1.
    const std::vector<float> out = MixFrames(mixer, 4);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.99f);
    // Zero is the id of a refused start, for a clip without frames as for a null one.
    EXPECT_EQ(mixer.Start(Constant(0.5f, 0), {}), 0u);
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
}

}  // namespace
}  // namespace orc::app
