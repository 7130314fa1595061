#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/DateTime.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

// The saved advertisement bonus, under "AdBonus":
// {"bonusStack":1,"bonusFinishDate":"2024-03-05T07:10:09.5+02:00"}; no bonus is stack 0 and the
// earliest date ("0001-01-01T00:00:00").
struct AdStatsBonusData {
    int bonusStack = 0;
    DateTime bonusFinishDate;

    std::string ToJson() const;

    struct ReadResult;
    // What could be read, and what was wrong. A text that is no such record reads as no bonus
    // (Unreadable); a stack out of range is brought into it, and a stack without an end date (it
    // would never run out) is dropped (Partly).
    static ReadResult FromJson(std::string_view text);
};

struct AdStatsBonusData::ReadResult {
    AdStatsBonusData record;
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
