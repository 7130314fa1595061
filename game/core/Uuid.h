#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orc::game {

// A 128-bit identifier, written in the hyphenated form of 32 lower-case hexadecimal digits
// grouped 8-4-4-4-12. New ones are random version-4 identifiers (Randomizer::NewUuid).
struct Uuid {
    std::array<std::uint8_t, 16> bytes{};

    std::string ToString() const;
    // The same text appended to `out`.
    void AppendTo(std::string& out) const;
    // Accepts the hyphenated form in either case; absent for anything else.
    static std::optional<Uuid> Parse(std::string_view text);

    bool operator==(const Uuid&) const = default;
};

}  // namespace orc::game
