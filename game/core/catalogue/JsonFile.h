#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace orc::game {

// Parses the text of a data file. Besides syntax errors it refuses a member name repeated inside
// one object, which a plain JSON reader would silently resolve to the last value.
// `file` names the file in messages. Fails with CatalogueFailure.
nlohmann::json ParseDataText(const std::string& text, const std::string& file);

// Reads and parses one data file; a missing or unreadable file fails with CatalogueFailure.
nlohmann::json ReadDataFile(const std::filesystem::path& path);

}  // namespace orc::game
