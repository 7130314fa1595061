/*
 * Pins the exact texts made from numbers: shortened amounts, percentages and times, plus the
 * rounding to two decimals. The tests share no state; most run a table of inputs through a static
 * formatter and compare whole strings, so a change in rounding or in a threshold shows up as a
 * differing text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/NumericExtensions.h"
#include "game/core/UnitConverter.h"

namespace orc::game {
namespace {

// The unit is chosen before rounding and its limits are exclusive: 999.6 reads 1000 and 1000000
// reads 1000.0k, while 1000001 becomes 1.0m. Halves round away from zero, so 2.5 gives 3 and 1250
// gives 1.3k. Negative amounts are not shortened, and -0.4 loses its sign.
TEST(UnitConverterTest, ShortensThousandsAndMillions) {
    struct Case {
        float number;
        const char* expected;
    };
    const Case cases[] = {
        {999.6f, "1000"},
        {1000.0f, "1000"},
        {1000.5f, "1.0k"},
        {1500.0f, "1.5k"},
        {1000000.0f, "1000.0k"},
        {1000001.0f, "1.0m"},
        {2500000.0f, "2.5m"},
        {0.0f, "0"},
        {0.5f, "1"},
        {2.5f, "3"},
        {-2.5f, "-3"},
        {-0.4f, "0"},
        {123.4f, "123"},
        {1250.0f, "1.3k"},
        {1050.0f, "1.1k"},
        {999999.0f, "1000.0k"},
        {-1500.0f, "-1500"},
        {12345678.0f, "12.3m"},
        {999949.9f, "999.9k"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitConverter::ConvertUnitsToReadable(c.number), c.expected) << c.number;
    }
}

// Halves go to the even neighbour here, unlike in the unit texts above: 0.125 is 12.5 hundredths
// and becomes 12, not 13.
TEST(NumericExtensionsTest, TwoDecimalPlacesRoundHalvesToEven) {
    EXPECT_FLOAT_EQ(NumericExtensions::ToTwoDecimalPlaces(0.125f), 0.12f);
    EXPECT_FLOAT_EQ(NumericExtensions::ToTwoDecimalPlaces(0.135f), 0.14f);
    EXPECT_FLOAT_EQ(NumericExtensions::ToTwoDecimalPlaces(-0.125f), -0.12f);
    EXPECT_FLOAT_EQ(NumericExtensions::ToTwoDecimalPlaces(0.4567f), 0.46f);
    EXPECT_FLOAT_EQ(NumericExtensions::ToTwoDecimalPlaces(3.0f), 3.0f);
}

// The product keeps at most seven significant digits, without trailing zeros. It turns to exponent
// form when it needs more whole digits or falls below 0.0001: 1234567 stays plain, 12345678
// becomes 1.234568E+07.
TEST(NumericExtensionsTest, PercentTextUsesTheGeneralFormat) {
    struct Case {
        float number;
        const char* expected;
    };
    const Case cases[] = {
        {0.5f, "50%"},
        {0.125f, "12.5%"},
        {0.0f, "0%"},
        {1.0f, "100%"},
        {0.1f, "10%"},
        {1.0f / 3.0f, "33.33334%"},  // the single-precision product is 33.3333359
        {-0.25f, "-25%"},
        {0.0000001f, "1E-05%"},
        {0.000001f, "0.0001%"},
        {123456.78f, "1.234568E+07%"},
        {12345.67f, "1234567%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumericExtensions::ToPercentString(c.number), c.expected) << c.number;
    }
}

// The largest unit does not wrap: 7200 seconds are 120:00, and 90061 are 25 hours, 1 minute and 1
// second. The automatic form adds hours from 3600 on. The last row is the largest 32-bit value.
TEST(NumericExtensionsTest, TimeTexts) {
    struct Case {
        std::uint32_t seconds;
        const char* ms;
        const char* hms;
        const char* automatic;
    };
    const Case cases[] = {
        {0, "00:00", "00:00:00", "00:00"},
        {5, "00:05", "00:00:05", "00:05"},
        {61, "01:01", "00:01:01", "01:01"},
        {3599, "59:59", "00:59:59", "59:59"},
        {3600, "60:00", "01:00:00", "01:00:00"},
        {7200, "120:00", "02:00:00", "02:00:00"},
        {90061, "1501:01", "25:01:01", "25:01:01"},
        {4294967295u, "71582788:15", "1193046:28:15", "1193046:28:15"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumericExtensions::ConvertToTimeStringMSFormat(c.seconds), c.ms) << c.seconds;
        EXPECT_EQ(NumericExtensions::ConvertToTimeStringHMSFormat(c.seconds), c.hms) << c.seconds;
        EXPECT_EQ(NumericExtensions::ConvertToTimeStringAuto(c.seconds), c.automatic) << c.seconds;
    }
}

}  // namespace
}  // namespace orc::game
