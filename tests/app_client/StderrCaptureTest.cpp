/*
 * Checks that standard error is held back while a capture lives, comes back as separate lines, and
 * flows normally afterwards.
 */
#include "app/client/StderrCapture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace orc::app {
namespace {

TEST(StderrCapture, HoldsWhatAnyoneWritesToStandardErrorAndThenLetsItThroughAgain) {
    testing::internal::CaptureStderr();  // stands for the player's terminal
    std::vector<std::string> held;
    {
        // The inner scope ends the capture before "after" is written.
        StderrCapture capture;
        std::fputs("ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n", stderr);
        // Writing to the descriptor bypasses stdio, so the capture must work below it. The length
        // leaves out the terminating zero, and the unfinished last line must still be returned.
        const char raw[] = "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\nno newline";
        ASSERT_GT(write(STDERR_FILENO, raw, sizeof raw - 1), 0);
        held = capture.Finish();
    }
    std::fputs("after\n", stderr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    EXPECT_EQ(held, (std::vector<std::string>{
                        "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'",
                        "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default", "no newline"}));
}

}  // namespace
}  // namespace orc::app
