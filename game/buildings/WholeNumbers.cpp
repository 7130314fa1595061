#include "game/buildings/WholeNumbers.h"

#include <cmath>
#include <limits>

namespace orc::game {

namespace {

// `whole` already holds a whole number (or an infinity).
int Saturate(double whole) {
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    if (std::isnan(whole))
        return 0;
    if (whole <= lowest)
        return std::numeric_limits<int>::min();
    if (whole >= highest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

}  // namespace

int WholeNumbers::RoundToEven(float value) {
    // Widening to double is exact, so the halfway test sees the float's own value.
    const double wide = value;
    const double floor = std::floor(wide);
    const double fraction = wide - floor;
    double whole = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        whole = floor + 1.0;
    return Saturate(whole);
}

int WholeNumbers::Truncate(float value) {
    return Saturate(std::trunc(static_cast<double>(value)));
}

}  // namespace orc::game
