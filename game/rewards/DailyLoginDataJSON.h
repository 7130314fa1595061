#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/core/DateTime.h"
#include "game/persistence/SavedRecords.h"

namespace orc::game {

// The saved login streak, under "DailyLogin":
// {"lastLoginDate":"2024-03-05T07:08:09.5+02:00","currentLoginDay":3,"currentRewardID":"Day 3"};
// an empty currentRewardID when nothing is pending.
struct DailyLoginDataJSON {
    DateTime lastLoginDate;
    int currentLoginDay = 0;
    std::string currentRewardID;

    std::string ToJson() const;

    struct ReadResult;
    // What could be read, and what was wrong. A text that is no JSON object reads as a fresh streak
    // (Unreadable). A bad member is replaced and the rest kept (Partly): an unreadable date by
    // `unreadableDateStandIn`, so the streak waits one more day rather than being lost; a day that is
    // no whole number of at least 0 by 0; a reward that is no text by none. A missing or null
    // currentRewardID means nothing is pending, as written by a build that left it out.
    static ReadResult FromJson(std::string_view text, const DateTime& unreadableDateStandIn);
};

struct DailyLoginDataJSON::ReadResult {
    DailyLoginDataJSON record;
    std::optional<RecordDamage> damage;
};

}  // namespace orc::game
