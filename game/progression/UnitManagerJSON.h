#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

struct UnitManagerJSONRead;

// The unit cards as saved under "UnitManagerData":
// {"unlockedUnits":[1],"unitCards":{"Archer":0,"Swordsman":0,...},"unitGradeLevels":{"Archer":0,...}}.
// The unlocked types are enumeration values, highest first; both maps keep their entries' order.
struct UnitManagerJSON {
    std::vector<Enums::UnitNames> unlockedUnits;
    std::vector<std::pair<Enums::UnitNames, int>> unitCards;
    std::vector<std::pair<Enums::UnitNames, int>> unitGradeLevels;

    std::string ToJson() const;
    // What the text holds; a bad entry is left out and named, the others are kept.
    static UnitManagerJSONRead FromJson(std::string_view text);

    bool operator==(const UnitManagerJSON&) const = default;
};

struct UnitManagerJSONRead {
    UnitManagerJSON record;
    // Set when the text could not be read at all (the record is empty) or had bad entries.
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
