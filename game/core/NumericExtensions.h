#pragma once

#include <cstdint>
#include <string>

namespace orc::game {

struct NumericExtensions {
    // Rounds to hundredths with halves to the even neighbour: 0.125 -> 0.12, 0.135 -> 0.14.
    static float ToTwoDecimalPlaces(float number);
    // 0.5 -> "50%", 0.125 -> "12.5%"; at most seven significant digits.
    static std::string ToPercentString(float number);
    // "mm:ss"; minutes are not capped at 59 (7200 -> "120:00").
    static std::string ConvertToTimeStringMSFormat(std::uint32_t seconds);
    // "hh:mm:ss"; hours are not capped at 23.
    static std::string ConvertToTimeStringHMSFormat(std::uint32_t seconds);
    // The short form below an hour, the long one from an hour on.
    static std::string ConvertToTimeStringAuto(std::uint32_t seconds);
    // The whole part, toward zero: 12.9 -> 12, -3.7 -> -3. Held to the 32-bit range; NaN gives 0.
    static int TruncateToInt(float number);
};

}  // namespace orc::game
