#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace orc::game {

// A saved whole number that fits an int; absent for anything else (text, fractions, null,
// values beyond the 32-bit range), so a damaged member is noticed instead of being wrapped.
template <typename Json>
std::optional<int> ReadWholeNumber(const Json& value) {
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto wide = value.template get<std::uint64_t>();
        if (wide > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(wide);
    }
    const auto wide = value.template get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(wide);
}

}  // namespace orc::game
