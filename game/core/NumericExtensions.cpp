/*
 * Turns numbers into display text and bounded values, each function working from its argument
 * alone with no shared state. The time functions split seconds by whole division and pad each part
 * through TwoDigits; the automatic form only picks between the other two.
 */
#include "game/core/NumericExtensions.h"

#include <algorithm>
#include <cmath>

#include "game/core/Constants.h"
#include "game/core/DecimalText.h"

namespace orc::game {

namespace {

std::string TwoDigits(std::uint32_t value) {
    std::string text = std::to_string(value);
    // Pads but never cuts: 7 becomes "07", while 120 keeps its three digits.
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

float NumericExtensions::ToTwoDecimalPlaces(float number) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    const float scaled = number * 100.0f;
    return std::nearbyint(scaled) / 100.0f;
}

std::string NumericExtensions::ToPercentString(float number) {
    const float percent = number * 100.0f;
    return DecimalText::General(percent) + "%";
}

std::string NumericExtensions::ConvertToTimeStringMSFormat(std::uint32_t seconds) {
    const std::uint32_t minutes = seconds / 60;
    const std::uint32_t rest = seconds - 60 * minutes;
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

std::string NumericExtensions::ConvertToTimeStringHMSFormat(std::uint32_t seconds) {
    const std::uint32_t hours = seconds / 3600;
    // For 3725 seconds: 1 hour, (3725 - 3600) / 60 = 2 minutes and 5 seconds left, giving
    // "01:02:05".
    const std::uint32_t minutes = (seconds - 3600 * hours) / 60;
    const std::uint32_t rest = seconds - 3600 * hours - 60 * minutes;
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(rest);
}

std::string NumericExtensions::ConvertToTimeStringAuto(std::uint32_t seconds) {
    if (seconds < static_cast<std::uint32_t>(Constants::SECONDS_IN_HOUR)) {
        return ConvertToTimeStringMSFormat(seconds);
    }
    return ConvertToTimeStringHMSFormat(seconds);
}

int NumericExtensions::TruncateToInt(float number) {
    // Tested first because clamp lets NaN through, and casting NaN to an int is undefined, as is
    // casting a value beyond the int range.
    if (std::isnan(number))
        return 0;
    constexpr float kLargest = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int>(std::clamp(number, -kLargest, kLargest));
}

}  // namespace orc::game
