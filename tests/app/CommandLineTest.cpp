/*
 * Checks how the program's command line becomes an options record or an error text. Each case
 * passes a list of words to ParseCommandLine and then reads either the filled options or the
 * message, which is compared in full, so a change of wording in the parser must be made here too.
 */
#include "app/headless/CommandLine.h"

#include <gtest/gtest.h>

namespace orc::app {
namespace {

TEST(CommandLine, UnderstoodFlags) {
    // Values come as the next word or, as with --data-dir, after an equals sign. Options with a
    // value are optionals that are dereferenced below, so the ASSERT on Ok() has to come first.
    const auto r =
        ParseCommandLine({"--headless", "--seconds", "10", "--data-dir=/tmp/d", "--seed", "42", "--window",
                          "800x600", "--fps-cap", "30", "--mute", "--autoplay", "--fast", "--verbose"});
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
    EXPECT_TRUE(r.options.fast);
    EXPECT_TRUE(r.options.verbose);
}

TEST(CommandLine, SecondsAreDecimalAndWithinWhatARunCanCount) {
    // A leading dot and an exponent are allowed, and the upper bound is inclusive: exactly
    // 1000000000 passes.
    const std::pair<std::string, double> accepted[] = {
        {"10", 10.0}, {"2.5", 2.5}, {".5", 0.5}, {"1e3", 1000.0}, {"1000000000", 1e9}};
    for (const auto& [text, seconds] : accepted) {
        const auto r = ParseCommandLine({"--seconds", text});
        ASSERT_TRUE(r.Ok()) << text << ": " << r.error;
        EXPECT_DOUBLE_EQ(*r.options.seconds, seconds) << text;
    }
    // The message quotes the text as typed, including the blank in " 5". Two entries lie outside a
    // double's range and end differently: 1e-400 is too small to be told from zero and is refused
    // as not positive, while 1e400 gets the message about the maximum, like 1e18.
    const std::string notDecimal = "--seconds needs a positive decimal number of seconds, not '";
    const std::pair<std::string, std::string> refused[] = {
        {"0x10", notDecimal + "0x10'"},
        {"0x1p4", notDecimal + "0x1p4'"},
        {"inf", notDecimal + "inf'"},
        {"nan", notDecimal + "nan'"},
        {" 5", notDecimal + " 5'"},
        {"+5", notDecimal + "+5'"},
        {"5s", notDecimal + "5s'"},
        {"1e", notDecimal + "1e'"},
        {".", notDecimal + ".'"},
        {"0", notDecimal + "0'"},
        {"1e-400", notDecimal + "1e-400'"},
        {"1e18", "--seconds can be at most 1000000000 (about 31 years), not '1e18'"},
        {"1e400", "--seconds can be at most 1000000000 (about 31 years), not '1e400'"},
    };
    for (const auto& [text, error] : refused) {
        EXPECT_EQ(ParseCommandLine({"--seconds", text}).error, error) << text;
    }
}

TEST(CommandLine, BadInputNamesWhatIsWrong) {
    // A word after an option that needs a value is taken as that value even if it starts with a
    // dash, so "-1" and "-3" are reported as bad numbers and not as unknown options. A plain
    // switch refuses a value instead of ignoring it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "ten"}, "--seconds needs a positive decimal number of seconds, not 'ten'"},
        {{"--seconds", "-1"}, "--seconds needs a positive decimal number of seconds, not '-1'"},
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
