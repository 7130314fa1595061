#pragma once

#include <string>

namespace orc::game {

// Number texts the way the game shows them: a float is first taken to seven significant digits
// (its meaningful precision), then rounded with halves away from zero. The decimal separator is '.'.
struct DecimalText {
    // Exactly `decimals` digits after the point (none and no point when 0): 1.5f, 1 -> "1.5".
    static std::string Fixed(float number, int decimals);
    // At most `precision` significant digits, no trailing zeros, no separators; scientific ("1E+07")
    // when the exponent is below -4 or reaches the precision.
    static std::string General(float number, int precision = 7);
};

}  // namespace orc::game
