#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/DateTime.h"

namespace orc::game {

// A date-time saved on its own under a key: a JSON text holding its ISO 8601 form, quotes included,
// e.g. "\"2024-03-05T07:08:09.1234567+02:00\"" or, for no date yet, "\"0001-01-01T00:00:00\"".
struct JsonDateTime {
    static std::string Write(const DateTime& value);
    // Absent, with `error` saying why, unless the text is one JSON text holding a valid date-time.
    static std::optional<DateTime> Read(std::string_view text, std::string* error = nullptr);
};

}  // namespace orc::game
