/*
 * Gives one emptiness test for several text types, so that callers need not treat null or absent
 * text apart.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orc::game {

struct TextExtensions {
    // True for an absent or empty text.
    static bool IsNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
    static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
    static bool IsNullOrEmpty(const std::string& text) { return text.empty(); }
    // Absence is tested first, because an empty optional must not be dereferenced.
    static bool IsNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
};

}  // namespace orc::game
