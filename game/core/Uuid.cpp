/*
 * Converts between the 16 identifier bytes and their hyphenated text, high half of each byte first
 * in both directions.
 */
#include "game/core/Uuid.h"

#include "engine/base/HexDigit.h"

namespace orc::game {

namespace {

constexpr char kDigits[] = "0123456789abcdef";
// Where the hyphens stand in the 36-character text.
constexpr bool IsHyphenPosition(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}

}  // namespace

std::string Uuid::ToString() const {
    std::string text;
    text.reserve(36);
    AppendTo(text);
    return text;
}

void Uuid::AppendTo(std::string& text) const {
    // Built on the stack and appended once: the save writes one for every item it holds.
    char digits[36];
    std::size_t at = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Counts bytes, not characters: 4 bytes make 8 digits, so the first hyphen lands at index
        // 8.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            digits[at++] = '-';
        digits[at++] = kDigits[bytes[i] >> 4];
        digits[at++] = kDigits[bytes[i] & 0x0F];
    }
    text.append(digits, at);
}

std::optional<Uuid> Uuid::Parse(std::string_view text) {
    // 36 characters less 4 hyphens leave 32 digits, which keeps nibble / 2 below 16 in the loop.
    if (text.size() != 36)
        return std::nullopt;
    Uuid id;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHyphenPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = HexDigitValue(text[i]);
        if (value < 0)
            return std::nullopt;
        std::uint8_t& byte = id.bytes[nibble / 2];
        // The first digit overwrites the byte, the second is merged in: "a5" gives 0xA0, then
        // 0xA5.
        byte = static_cast<std::uint8_t>(nibble % 2 == 0 ? value << 4 : byte | value);
        ++nibble;
    }
    return id;
}

}  // namespace orc::game
