#include "app/headless/CommandLine.h"

#include <gtest/gtest.h>

namespace orc::app {
namespace {

TEST(CommandLine, UnderstoodFlags) {
    const auto r = ParseCommandLine({"--headless", "--seconds", "10", "--data-dir=/tmp/d", "--seed", "42",
                                     "--window", "800x600", "--fps-cap", "30", "--mute", "--autoplay"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_DOUBLE_EQ(*r.options.seconds, 10.0);
    EXPECT_EQ(*r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.window.width, 800);
    EXPECT_EQ(r.options.window.height, 600);
    EXPECT_EQ(*r.options.fpsCap, 30);
    EXPECT_TRUE(r.options.mute);
    EXPECT_TRUE(r.options.autoplay);
}

TEST(CommandLine, BadInputNamesWhatIsWrong) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "ten"}, "--seconds needs a positive number of seconds, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds needs a positive number of seconds, not '-1'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 up, not '-3'"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT such as 540x960, not '800'"},
        {{"--fps-cap", "0"}, "--fps-cap needs a number from 1 to 1000, not '0'"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const auto& [args, error] : cases) {
        const auto r = ParseCommandLine(args);
        EXPECT_EQ(r.error, error) << args.front();
    }
}

}  // namespace
}  // namespace orc::app
