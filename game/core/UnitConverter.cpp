/*
 * Shortens large numbers to one decimal with a k or m suffix.
 */
#include "game/core/UnitConverter.h"

#include "game/core/DecimalText.h"

namespace orc::game {

std::string UnitConverter::ConvertUnitsToReadable(float number) {
    // Strictly greater: exactly 1000000 still takes the k branch.
    if (number > 1000000.0f) {
        return DecimalText::Fixed(number / 1000000.0f, 1) + "m";
    }
    if (number > 1000.0f) {
        return DecimalText::Fixed(number / 1000.0f, 1) + "k";
    }
    return DecimalText::Fixed(number, 0);
}

}  // namespace orc::game
