/*
 * Checks that log messages reach the captures and file sinks they should, with text and level
 * intact. Captures are scoped and may nest, while the file tests write through a sink in a
 * temporary folder and read the result back from disk. Size-based rollover is covered both during
 * a run and when a sink opens a file that is already too large.
 */
#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace orc {

TEST(Log, CaptureSeesEveryLevelWithTextUntouched) {
    ScopedLogCapture capture;
    Log::Info("a  b");
    Log::Warning("warn");
    Log::Error("err");
    const auto entries = capture->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "a  b");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(capture->Count(LogLevel::Error, "err"), 1);
}

TEST(Log, CaptureEndsWithItsScope) {
    // Held by pointer, so `(*outer)->` first reaches the capture object and then, through its own
    // arrow operator, the log entries.
    auto outer = std::make_unique<ScopedLogCapture>();
    {
        ScopedLogCapture inner;
        Log::Info("inside");
        EXPECT_TRUE(inner->Contains("inside"));
    }
    Log::Info("after");
    EXPECT_TRUE((*outer)->Contains("after"));
    // Both "inside" and "after" count: an inner capture does not hide messages from the outer one.
    EXPECT_EQ((*outer)->Count(LogLevel::Info), 2);
}

namespace {

class LogFolder : public ::testing::Test {
protected:
    void SetUp() override { path_ = (folder_ / "orcwatch.log").string(); }
    static std::vector<std::string> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    test::TempFolder temp_{"log"};
    // Must stay declared after temp_, because members initialise in declaration order and this one
    // calls temp_.Path().
    std::filesystem::path folder_ = temp_.Path();
    std::string path_;
};

}  // namespace

TEST_F(LogFolder, EveryLineOfTheFileCarriesItsTimeAndLevel) {
    {
        // The inner scope destroys the sink before the file is read back.
        FileLogSink sink(path_);
        sink.Write(LogLevel::Info, "first");
        sink.Write(LogLevel::Error, "second line");
    }
    const auto lines = Lines(path_);
    ASSERT_EQ(lines.size(), 2u);
    const std::regex stamped(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3} \[(INFO|ERROR)\] .*)");
    for (const auto& line : lines)
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_TRUE(lines[0].ends_with(" [INFO] first"));
    EXPECT_TRUE(lines[1].ends_with(" [ERROR] second line"));
}

TEST_F(LogFolder, AFullFileIsMovedAsideAndANewOneStarted) {
    const std::uintmax_t limit = 1000;
    // Each written line is about 120 bytes with its stamp, so 25 lines come to roughly 3000 bytes.
    // That is more than two files near the 1000 limit can hold, so an earlier ".1" has to be
    // replaced along the way.
    const std::string line(90, 'x');
    {
        FileLogSink sink(path_, limit);
        for (int i = 0; i < 25; ++i)
            sink.Write(LogLevel::Info, line + std::to_string(i));
    }
    // Both files stay near the limit; the newest lines are in the current file.
    ASSERT_TRUE(std::filesystem::exists(path_ + ".1"));
    EXPECT_LE(std::filesystem::file_size(path_), limit);
    EXPECT_LE(std::filesystem::file_size(path_ + ".1"), limit + 200);
    EXPECT_TRUE(Lines(path_).back().ends_with(line + "24"));
    EXPECT_FALSE(std::filesystem::exists(path_ + ".2"));

    // A file already past the limit from an earlier run is moved aside at the start.
    { std::ofstream(path_, std::ios::app) << std::string(2 * limit, 'y') << "\n"; }
    FileLogSink next(path_, limit);
    EXPECT_EQ(std::filesystem::file_size(path_), 0u);
    // Strictly greater, since the moved file holds the earlier log lines as well as the 2000 added
    // characters.
    EXPECT_GT(std::filesystem::file_size(path_ + ".1"), 2 * limit);
}

TEST(Log, LinesForTheFileOnlyStayOutOfTheTerminalButReachTheSinks) {
    // Standard error has to stay open here, or the warning would be missing from the terminal text
    // compared below.
    ScopedLogCapture capture(/*silenceStderr=*/false);
    testing::internal::CaptureStderr();
    Log::WriteToSinks(LogLevel::Info, "ALSA lib pcm.c: Unknown PCM default");
    Log::Warning("Sound is off");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "[WARNING] Sound is off\n");
    EXPECT_TRUE(capture->Contains("ALSA lib pcm.c"));
}

}  // namespace orc
