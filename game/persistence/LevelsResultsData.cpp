/*
 * Keeps stars per level and difficulty in plain vectors of pairs, searched from the front, and
 * converts the whole record to and from JSON. Writing walks the vectors in order into an ordered
 * JSON object, so the saved text follows the order of recording. Reading starts from a fresh
 * record and merges in each usable entry, while the bad ones are gathered as sentences and
 * returned as partial damage beside the record.
 */
#include "game/persistence/LevelsResultsData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace orc::game {

namespace {

using Json = nlohmann::ordered_json;

// The whole key must be one decimal number in the range of int: "12" gives 12 and "-3" gives -3,
// while "12a", " 12", an empty key and "2147483648" give nothing.
std::optional<int> ParseLevelID(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
// needs its own range check before narrowing to int. 3 is accepted, 2147483648 is refused instead
// of wrapping, and 3.0 is refused because it is held as a floating-point number.
std::optional<int> ReadStars(const Json& value) {
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(value.get<std::uint64_t>()))
                   : std::nullopt;
    const auto wide = value.get<std::int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(wide);
}

// Adds the levels of one difficulty to `into` and a sentence to `problems` for each fault. A bad
// key or star count skips that entry alone, so the rest of the player's results survive. When both
// are bad, the key is the one reported.
void ReadLevels(const std::string& difficultyName, const Json& levels, LevelStars& into,
                std::vector<std::string>& problems) {
    for (const auto& [key, stars] : levels.items()) {
        const auto levelID = ParseLevelID(key);
        const auto count = ReadStars(stars);
        if (!levelID) {
            problems.push_back(difficultyName + " entry \"" + key + "\" is not a level id");
        } else if (!count) {
            problems.push_back(difficultyName + " level " + key + " has stars " + stars.dump() +
                               ", not a whole number");
        } else {
            if (*count < 0)
                problems.push_back(difficultyName + " level " + key + " has stars " + stars.dump() +
                                   ", below 0; read as 0");
            // A negative count is kept as 0 rather than skipped, so the level still counts as
            // recorded. Keys such as "1" and "01" name the same id; the later one replaces the
            // stars.
            into.Set(*levelID, std::max(*count, 0));
        }
    }
}

std::string JoinProblems(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        if (!text.empty())
            text += "; ";
        text += problem;
    }
    return text;
}

}  // namespace

// A new id goes to the end and a known one keeps its place. Both the saved order and the
// comparison of two records depend on this.
void LevelStars::Set(int levelID, int stars) {
    for (auto& [id, count] : entries_) {
        if (id == levelID) {
            count = stars;
            return;
        }
    }
    entries_.emplace_back(levelID, stars);
}

std::optional<int> LevelStars::Get(int levelID) const {
    for (const auto& [id, count] : entries_) {
        if (id == levelID)
            return count;
    }
    return std::nullopt;
}

LevelsResultsData::LevelsResultsData() {
    for (const auto difficulty :
         {Enums::LevelDifficulty::Normal, Enums::LevelDifficulty::Epic, Enums::LevelDifficulty::Heroic}) {
        levelsData.emplace_back(difficulty, LevelStars{});
    }
}

// The reference points into the vector, so adding another difficulty may invalidate it; use it
// before the next call that could add one.
LevelStars& LevelsResultsData::ResultsFor(Enums::LevelDifficulty difficulty) {
    for (auto& [key, results] : levelsData) {
        if (key == difficulty)
            return results;
    }
    return levelsData.emplace_back(difficulty, LevelStars{}).second;
}

// Unlike ResultsFor, this leaves the record as it is: a difficulty without an entry gives null.
const LevelStars* LevelsResultsData::FindResults(Enums::LevelDifficulty difficulty) const {
    for (const auto& [key, results] : levelsData) {
        if (key == difficulty)
            return &results;
    }
    return nullptr;
}

std::optional<int> LevelsResultsData::GetStars(Enums::LevelDifficulty difficulty, int levelID) const {
    const LevelStars* results = FindResults(difficulty);
    return results == nullptr ? std::nullopt : results->Get(levelID);
}

// Level ids become text because JSON keys are strings; ParseLevelID turns them back. Difficulties
// without results are written as empty objects.
std::string LevelsResultsData::ToJson() const {
    Json byDifficulty = Json::object();
    for (const auto& [difficulty, results] : levelsData) {
        Json levels = Json::object();
        for (const auto& [levelID, stars] : results.Entries()) {
            levels[std::to_string(levelID)] = stars;
        }
        byDifficulty[Enums::GetEnumName(difficulty)] = std::move(levels);
    }
    Json root = Json::object();
    root["levelsData"] = std::move(byDifficulty);
    return root.dump();
}

LevelsResultsRead LevelsResultsData::FromJson(std::string_view text) {
    LevelsResultsRead result;
    // With exceptions off, malformed text comes back as a discarded value, which is tested before
    // anything else is asked of it.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        result.damage = RecordDamage{RecordDamage::Extent::Unreadable, root.is_discarded()
                                                                           ? "the text is not valid JSON"
                                                                           : "the text is not a JSON object"};
        return result;
    }
    const auto levelsData = root.find("levelsData");
    // A member written as null, or left out, keeps what the fresh record has.
    if (levelsData == root.end() || levelsData->is_null())
        return result;
    if (!levelsData->is_object()) {
        result.damage = RecordDamage{RecordDamage::Extent::Unreadable, "\"levelsData\" is not an object"};
        return result;
    }
    std::vector<std::string> problems;
    for (const auto& [name, levels] : levelsData->items()) {
        const auto difficulty = Enums::TryParseEnum<Enums::LevelDifficulty>(name);
        if (!difficulty) {
            problems.push_back("\"" + name + "\" is not a difficulty");
        } else if (levels.is_null()) {
            continue;
        } else if (!levels.is_object()) {
            problems.push_back(name + " is not an object");
        } else {
            // The three usual difficulties already have entries, so results are merged into those
            // and their order stays Normal, Epic, Heroic whatever order the text uses.
            ReadLevels(name, levels, result.record.ResultsFor(*difficulty), problems);
        }
    }
    if (!problems.empty())
        result.damage = RecordDamage{RecordDamage::Extent::Partly, JoinProblems(problems)};
    return result;
}

}  // namespace orc::game
