#pragma once

namespace orc::game {

// Float results that become whole amounts (prices, payments). Prices grow geometrically and
// can leave the range of int long before the player notices, so both conversions stop at the
// 32-bit limits instead of wrapping into nonsense (or undefined behaviour). Not a number gives 0.
struct WholeNumbers {
    // Nearest whole number, exact halves to the even neighbour: 2.5 -> 2, 3.5 -> 4.
    static int RoundToEven(float value);
    // The whole part, toward zero: 14.6 -> 14, -2.7 -> -2.
    static int Truncate(float value);
};

}  // namespace orc::game
