/*
 * Writes floats as decimal text by working on a string of digits instead of on binary arithmetic.
 * Exact expands the float, RoundToDigits shortens the digits, and Fixed or General then lays them
 * out around the point. Each step ends in Trim, so the later ones can rely on the normal form of
 * Decimal.
 */
#include "game/core/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orc::game {

namespace {

// value = 0.digits x 10^pointPos; digits has no leading or trailing zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with 2; 0.05 is "5" with -1.
    int pointPos = 0;
};

void Trim(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    // Each leading zero removed moves the value one place: "005" with 2 becomes "5" with 0.
    d.pointPos -= static_cast<int>(lead);
    if (d.digits.empty())
        d.pointPos = 0;
}

// The exact decimal expansion of a finite float (every float has a finite one).
Decimal Exact(float number) {
    Decimal d;
    d.negative = std::signbit(number);
    // 150 places after the point hold every digit of any float, so nothing is rounded here.
    std::array<char, 200> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(double(number)),
                                      std::chars_format::scientific, 150);
    const std::string text(buffer.data(), result.ptr);
    const auto e = text.find('e');
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    Trim(d);
    return d;
}

// Keeps the first `keep` digits, rounding half away from zero; keep may be zero or negative.
void RoundToDigits(Decimal& d, int keep) {
    if (static_cast<int>(d.digits.size()) <= keep)
        return;
    if (keep < 0) {
        d.digits.clear();
        Trim(d);
        return;
    }
    // The digits are exact, so the first dropped one alone decides whether the rest reaches a
    // half.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // All kept digits were nines, or none were kept: 0.96 to one digit becomes 1.
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        }
    }
    Trim(d);
}

std::string NonFinite(float number) {
    if (std::isnan(number))
        return "NaN";
    return number < 0 ? "-Infinity" : "Infinity";
}

// Digit i counted from the most significant one, '0' outside the stored digits.
char DigitAt(const Decimal& d, int i) {
    return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

std::string Sign(const Decimal& d) {
    // A negative number rounded to zero loses its minus: -0.04f with one decimal gives "0.0".
    return d.negative && !d.digits.empty() ? "-" : "";
}

}  // namespace

std::string DecimalText::Fixed(float number, int decimals) {
    if (!std::isfinite(number))
        return NonFinite(number);
    Decimal d = Exact(number);
    // Seven digits first, since 0.35f is really 0.34999999...; this restores 0.35, which then
    // rounds to 0.4. The next line needs the pointPos this may have changed.
    RoundToDigits(d, 7);
    RoundToDigits(d, d.pointPos + decimals);
    std::string text = Sign(d);
    if (d.pointPos <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < d.pointPos; ++i)
            text += DigitAt(d, i);
    }
    if (decimals > 0) {
        text += '.';
        // Indexes before the first digit read as '0', which fills in 0.05.
        for (int i = 0; i < decimals; ++i)
            text += DigitAt(d, d.pointPos + i);
    }
    return text;
}

std::string DecimalText::General(float number, int precision) {
    if (!std::isfinite(number))
        return NonFinite(number);
    Decimal d = Exact(number);
    RoundToDigits(d, precision);
    if (d.digits.empty())
        return "0";
    // Taken after rounding, which can raise it: 999.6f at precision 3 becomes "1E+03".
    const int exponent = d.pointPos - 1;
    std::string text = Sign(d);
    const int count = static_cast<int>(d.digits.size());
    if (exponent < -4 || exponent >= precision) {
        text += d.digits[0];
        if (count > 1)
            text += '.' + d.digits.substr(1);
        text += exponent < 0 ? "E-" : "E+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
        return text;
    }
    if (d.pointPos <= 0) {
        text += "0." + std::string(-d.pointPos, '0') + d.digits;
        return text;
    }
    // DigitAt supplies the zeros trimmed from whole numbers: "12" with pointPos 4 gives "1200".
    for (int i = 0; i < d.pointPos; ++i)
        text += DigitAt(d, i);
    if (count > d.pointPos)
        text += '.' + d.digits.substr(d.pointPos);
    return text;
}

}  // namespace orc::game
