/*
 * Turns a date-time into a quoted JSON string and back. Reading checks in two stages, first the
 * JSON and then the date, and each failure gives an absent value with its own reason.
 */
#include "game/persistence/JsonDateTime.h"

#include <nlohmann/json.hpp>

namespace orc::game {

std::string JsonDateTime::Write(const DateTime& value) {
    return nlohmann::json(value.ToIsoString()).dump();
}

std::optional<DateTime> JsonDateTime::Read(std::string_view text, std::string* error) {
    const auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        if (error)
            *error = "the text is not valid JSON";
        return std::nullopt;
    }
    if (!json.is_string()) {
        if (error)
            *error = "the text is not a JSON text";
        return std::nullopt;
    }
    // Filled by the date parser, so the reported message names the date's own fault rather than a
    // JSON one.
    std::string why;
    auto value = DateTime::TryParse(json.get<std::string>(), &why);
    if (!value && error)
        *error = "the date-time is not valid: " + why;
    return value;
}

}  // namespace orc::game
