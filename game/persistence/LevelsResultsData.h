#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

// Stars won per level id, kept in the order the levels were first recorded, which is the order
// they are saved in. Setting a level again replaces its stars where it stands.
class LevelStars {
public:
    void Set(int levelID, int stars);
    std::optional<int> Get(int levelID) const;
    const std::vector<std::pair<int, int>>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }

    bool operator==(const LevelStars&) const = default;

private:
    std::vector<std::pair<int, int>> entries_;
};

struct LevelsResultsRead;

// The stars won on every level at every difficulty, saved under "LevelsResultsData" as
// {"levelsData":{"Normal":{"1":3},"Epic":{},"Heroic":{}}}.
struct LevelsResultsData {
    // A fresh record holds an empty entry for Normal, Epic and Heroic, in that order.
    LevelsResultsData();

    std::vector<std::pair<Enums::LevelDifficulty, LevelStars>> levelsData;

    // The difficulty's results, added at the end when the record has none for it.
    LevelStars& ResultsFor(Enums::LevelDifficulty difficulty);
    const LevelStars* FindResults(Enums::LevelDifficulty difficulty) const;
    void SetStars(Enums::LevelDifficulty difficulty, int levelID, int stars) {
        ResultsFor(difficulty).Set(levelID, stars);
    }
    std::optional<int> GetStars(Enums::LevelDifficulty difficulty, int levelID) const;

    std::string ToJson() const;

    // Starts from a fresh record and fills in what the text holds.
    static LevelsResultsRead FromJson(std::string_view text);

    bool operator==(const LevelsResultsData&) const = default;
};

struct LevelsResultsRead {
    LevelsResultsData record;
    // Set when the text could not be read at all (the record is fresh) or had bad entries (skipped).
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
