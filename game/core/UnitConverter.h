#pragma once

#include <string>

namespace orc::game {

// Short texts for amounts and stats: 1500 -> "1.5k", 2500000 -> "2.5m", 999.6 -> "1000".
struct UnitConverter {
    static std::string ConvertUnitsToReadable(float number);
};

}  // namespace orc::game
