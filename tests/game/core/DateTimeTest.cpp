/*
 * Checks a date and time value that carries a wall clock, a kind and an offset in minutes: its
 * exact text form, parsing, arithmetic, ordering and the current time. Texts are compared
 * character by character in both directions, so a value written once must read back as the same
 * value. Ordering goes by the instant in real time, whereas equality also looks at how the time is
 * written.
 */
#include "game/core/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace orc::game {
namespace {

using Kind = DateTime::Kind;

// The fraction counts units of 100 nanoseconds, so 5000000 is half a second, and the offset is in
// minutes. Parts that make no valid date fail the test and give a default value, so the tables can
// still be built.
DateTime Make(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction, Kind kind, int offset = 0) {
    const auto value = DateTime::FromParts({y, mo, d, h, mi, s, fraction, kind, offset});
    EXPECT_TRUE(value.has_value());
    return value.value_or(DateTime());
}

TEST(DateTimeTest, FormatsAndParsesByteForByte) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The kind decides the ending: local times write their offset, UTC writes Z and unspecified
    // times write nothing. Trailing zeros of the fraction are dropped, so 1200000 becomes .12,
    // while leading ones stay, so 1 becomes .0000001. An offset of -330 minutes reads -05:30.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00"},
        {Make(2024, 3, 5, 7, 8, 9, 0, Kind::Local, 120), "2024-03-05T07:08:09+02:00"},
        {Make(2024, 3, 5, 7, 8, 9, 1234567, Kind::Local, 120), "2024-03-05T07:08:09.1234567+02:00"},
        {Make(2024, 3, 5, 7, 8, 9, 5000000, Kind::Local, -330), "2024-03-05T07:08:09.5-05:30"},
        {Make(2024, 3, 5, 7, 8, 9, 1200000, Kind::Local, 345), "2024-03-05T07:08:09.12+05:45"},
        {Make(2024, 2, 29, 0, 0, 0, 1, Kind::Local, 0), "2024-02-29T00:00:00.0000001+00:00"},
        {Make(1999, 12, 31, 23, 59, 59, 9999999, Kind::Local, -720), "1999-12-31T23:59:59.9999999-12:00"},
        {Make(2023, 7, 1, 12, 0, 0, 0, Kind::Utc), "2023-07-01T12:00:00Z"},
        {Make(9999, 12, 31, 23, 59, 59, 9999999, Kind::Unspecified), "9999-12-31T23:59:59.9999999"},
        {Make(1, 1, 1, 0, 0, 0, 0, Kind::Local, 840), "0001-01-01T00:00:00+14:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToIsoString(), c.text);
        const auto parsed = DateTime::TryParse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.value);
        EXPECT_EQ(parsed->ToIsoString(), c.text);
    }
}

TEST(DateTimeTest, ShorterFractionsReadAsTheirValue) {
    const auto parsed = DateTime::TryParse("2020-01-02T03:04:05.0100+01:00");
    ASSERT_TRUE(parsed.has_value());
    // The digits .0100 mean a hundredth of a second, which is 100000 of the 10000000 units in a
    // second. Trailing zeros change nothing.
    EXPECT_EQ(parsed->GetParts().fractionTicks, 100000);
    EXPECT_EQ(parsed->ToIsoString(), "2020-01-02T03:04:05.01+01:00");
    EXPECT_EQ(DateTime::TryParse("2020-01-02T03:04:05.0000000")->ToIsoString(), "2020-01-02T03:04:05");
}

TEST(DateTimeTest, RejectsMalformedTextsAndSaysWhy) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each row breaks one rule and names a fragment of the message it must cause. 2023 is not a
    // leap year, so its February has no day 29, and the last row shows that surrounding quotes are
    // not stripped.
    const Case cases[] = {
        {"", "four-digit year"},
        {"2024-1-05T00:00:00", "two-digit month"},
        {"2024-01-05 00:00:00", "two-digit day and 'T'"},
        {"2023-02-29T00:00:00", "day 29 does not exist"},
        {"2024-13-01T00:00:00", "month 13"},
        {"0000-01-01T00:00:00", "year 0"},
        {"2024-01-01T24:00:00", "hour 24"},
        {"2024-01-01T00:60:00", "minute 60"},
        {"2024-01-01T00:00:60", "second 60"},
        {"2024-01-01T00:00:00.", "digits after '.'"},
        {"2024-01-01T00:00:00.12345678", "more than seven"},
        {"2024-01-01T00:00:00+0200", "offset as hh:mm"},
        {"2024-01-01T00:00:00+02:60", "offset as hh:mm"},
        {"2024-01-01T00:00:00+15:00", "beyond 14 hours"},
        {"2024-01-01T00:00:00Zjunk", "after the offset"},
        {"2024-01-01T00:00:00 ", "after the time"},
        {"\"2024-01-01T00:00:00\"", "four-digit year"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DateTime::TryParse(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
        // The message must also quote the rejected text, so that a log line shows what was read.
        EXPECT_NE(error.find(c.text), std::string::npos) << error;
    }
}

TEST(DateTimeTest, ArithmeticMovesTheWallClockAndKeepsTheOffset) {
    // Half an hour before midnight on the day before a leap day, so one hour more lands on
    // February 29 and two days more on March 1.
    const DateTime start = Make(2024, 2, 28, 23, 30, 0, 0, Kind::Local, 60);
    EXPECT_EQ(start.AddHours(1).ToIsoString(), "2024-02-29T00:30:00+01:00");
    EXPECT_EQ(start.AddDays(2).ToIsoString(), "2024-03-01T23:30:00+01:00");
    EXPECT_EQ(start.AddMinutes(-31).ToIsoString(), "2024-02-28T22:59:00+01:00");
    EXPECT_EQ(start.AddSeconds(1.5).ToIsoString(), "2024-02-28T23:30:01.5+01:00");
    EXPECT_EQ(Make(2023, 12, 31, 12, 0, 0, 0, Kind::Local, 0).AddDays(366).ToIsoString(),
              "2024-12-31T12:00:00+00:00");  // 2024 has 366 days
    EXPECT_DOUBLE_EQ((start.AddHours(24) - start).TotalHours(), 24.0);
    // Subtraction is signed: an earlier time minus a later one is negative.
    EXPECT_DOUBLE_EQ((start - start.AddSeconds(90)).TotalSeconds(), -90.0);
}

// Results beyond the calendar stop at its first or last moment; they neither wrap around nor
// throw. The step of 1e300 seconds is far too large for any integer count and must end at the same
// limit.
TEST(DateTimeTest, ArithmeticStopsAtTheEdgesOfTheCalendar) {
    EXPECT_EQ(DateTime::MinValue().AddHours(-24), DateTime::MinValue());
    const DateTime last = Make(9999, 12, 31, 0, 0, 0, 0, Kind::Unspecified);
    EXPECT_EQ(last.AddDays(10).ToIsoString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(last.AddSeconds(1e300).ToIsoString(), "9999-12-31T23:59:59.9999999");
}

TEST(DateTimeTest, TimesWithDifferentOffsetsCompareAsInstants) {
    // 01:00 at +01:00 is midnight UTC and 03:00 at +02:00 is 01:00 UTC, so the two are one hour
    // apart although their clocks differ by two.
    const DateTime berlin = Make(2024, 3, 31, 1, 0, 0, 0, Kind::Local, 60);
    const DateTime summer = Make(2024, 3, 31, 3, 0, 0, 0, Kind::Local, 120);  // one real hour later
    EXPECT_DOUBLE_EQ((summer - berlin).TotalHours(), 1.0);
    EXPECT_LT(berlin, summer);
    const DateTime utc = Make(2024, 3, 31, 0, 0, 0, 0, Kind::Utc);
    // Comparing with `<=>` and comparing with `==` answer different questions, so code that looks
    // for the same moment must not use `==`.
    EXPECT_TRUE((berlin <=> utc) == 0);  // the same instant...
    EXPECT_NE(berlin, utc);              // ...written differently
    EXPECT_LT(DateTime::MinValue(), berlin);
}

TEST(DateTimeTest, NowIsTheLocalTimeWithTheMachineOffset) {
    // The two clock readings enclose the call, so the tested time has to lie between them however
    // slow the machine is.
    const auto before = std::chrono::system_clock::now();
    const DateTime now = DateTime::Now();
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(now.GetKind(), Kind::Local);

    const std::time_t seconds = std::chrono::system_clock::to_time_t(before);
    std::tm local{};
    localtime_r(&seconds, &local);
    // `tm_gmtoff` is in seconds east of UTC, hence the division by 60.
    EXPECT_EQ(now.OffsetMinutes(), static_cast<int>(local.tm_gmtoff / 60));

    // Rebuilds the first reading as a UTC value by adding its nanoseconds since 1970, divided by
    // 100 to get units of 100 nanoseconds.
    const DateTime utcBefore =
        Make(1970, 1, 1, 0, 0, 0, 0, Kind::Utc)
            .AddTicks(
                std::chrono::duration_cast<std::chrono::nanoseconds>(before.time_since_epoch()).count() /
                100);
    const double elapsed = std::chrono::duration<double>(after - before).count();
    // The microsecond of slack covers the part cut off by that division and rounding in the
    // doubles.
    EXPECT_GE((now - utcBefore).TotalSeconds(), -1e-6);
    EXPECT_LE((now - utcBefore).TotalSeconds(), elapsed + 1e-6);

    const auto reparsed = DateTime::TryParse(now.ToIsoString());
    ASSERT_TRUE(reparsed.has_value());
    EXPECT_EQ(*reparsed, now);
}

}  // namespace
}  // namespace orc::game
