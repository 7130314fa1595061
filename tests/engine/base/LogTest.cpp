#include "engine/base/Log.h"

#include <gtest/gtest.h>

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
    auto outer = std::make_unique<ScopedLogCapture>();
    {
        ScopedLogCapture inner;
        Log::Info("inside");
        EXPECT_TRUE(inner->Contains("inside"));
    }
    Log::Info("after");
    EXPECT_TRUE((*outer)->Contains("after"));
    EXPECT_EQ((*outer)->Count(LogLevel::Info), 2);
}

}  // namespace orc
