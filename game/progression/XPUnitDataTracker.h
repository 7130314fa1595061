#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/persistence/SavedRecords.h"
#include "game/progression/UnitXPData.h"

namespace orc::game {

struct XPUnitDataTrackerRead;

// The experience of every unit type, saved under "XpTrackerData" as
// {"tracker":{"Archer":{"xpAmount":0,"level":1,"pointsToSpend":0,
//   "xpBonuses":{"Health":0,"Strength":0,"AttackSpeed":0,"AttackRange":0,"AggroRange":0}},...}}.
// Members that are null are left out when written and ignored when read.
struct XPUnitDataTracker {
    // A fresh record for every one of the seven unit types, in enumeration order.
    XPUnitDataTracker();

    std::vector<std::pair<Enums::UnitNames, UnitXPData>> tracker;

    UnitXPData* Find(Enums::UnitNames unitName);
    const UnitXPData* Find(Enums::UnitNames unitName) const;

    std::string ToJson() const;
    // Starts from a fresh tracker and fills in what the text holds, so a unit type the text
    // lacks keeps its fresh record.
    static XPUnitDataTrackerRead FromJson(std::string_view text);

    bool operator==(const XPUnitDataTracker&) const = default;
};

struct XPUnitDataTrackerRead {
    XPUnitDataTracker record;
    // Set when the text could not be read at all (the tracker is fresh) or had bad parts, which
    // kept their fresh values.
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
