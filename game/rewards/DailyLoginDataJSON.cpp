/*
 * Writes the login streak as one flat JSON object and reads it back member by member. FromJson
 * gives up only when the text as a whole is no object. After that each member is judged by itself
 * and its problem noted, so a bad date costs neither the day nor the reward.
 */
#include "game/rewards/DailyLoginDataJSON.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "game/persistence/SavedJson.h"

namespace orc::game {

namespace {

// A day of the streak: a whole number from 0 (nothing granted yet) up.
std::optional<int> WholeDay(const SavedJson* day) {
    // A number with a fraction part, such as 3.0, is no integer to the library and is refused like
    // a text.
    if (day == nullptr || !day->is_number_integer())
        return std::nullopt;
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    // The library keeps parsed numbers from 0 up as unsigned, and the largest of them do not fit a
    // signed 64-bit value, hence the two branches. Comparing before the cast refuses 4294967297
    // instead of cutting it down to 1.
    if (day->is_number_unsigned()) {
        const auto value = day->get<std::uint64_t>();
        return value <= kMost ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
    }
    const auto value = day->get<std::int64_t>();
    return value >= 0 && static_cast<std::uint64_t>(value) <= kMost
               ? std::optional<int>(static_cast<int>(value))
               : std::nullopt;
}

}  // namespace

std::string DailyLoginDataJSON::ToJson() const {
    SavedJson json = SavedJson::object();
    json["lastLoginDate"] = lastLoginDate.ToIsoString();
    json["currentLoginDay"] = currentLoginDay;
    json["currentRewardID"] = currentRewardID;
    return json.dump();
}

DailyLoginDataJSON::ReadResult DailyLoginDataJSON::FromJson(std::string_view text,
                                                            const DateTime& unreadableDateStandIn) {
    ReadResult read;
    SavedJson root;
    if (auto damage = ParseSavedObject(text, root)) {
        read.record.lastLoginDate = unreadableDateStandIn;
        read.damage = std::move(damage);
        return read;
    }
    std::vector<std::string> problems;

    const SavedJson* date = FindSavedMember(root, "lastLoginDate");
    // Holds the reason for the report: missing unless replaced below by the wrong type or by what
    // TryParse says.
    std::string why = "it is missing";
    std::optional<DateTime> parsed;
    if (date != nullptr && date->is_string())
        parsed = DateTime::TryParse(date->get<std::string>(), &why);
    else if (date != nullptr)
        why = "it is not a text";
    if (parsed) {
        read.record.lastLoginDate = *parsed;
    } else {
        read.record.lastLoginDate = unreadableDateStandIn;
        problems.push_back("lastLoginDate: " + why);
    }

    const SavedJson* day = FindSavedMember(root, "currentLoginDay");
    // WholeDay takes a null pointer, so a missing day ends in the same branch as a bad one and the
    // record keeps 0.
    if (const auto number = WholeDay(day)) {
        read.record.currentLoginDay = *number;
    } else {
        problems.push_back("currentLoginDay " + (day == nullptr ? std::string("is missing") : day->dump()) +
                           " is no day of the calendar");
    }

    // Only a wrong type is a problem here, whereas a missing date or day is reported as well.
    if (const SavedJson* reward = FindSavedMember(root, "currentRewardID")) {
        if (reward->is_string())
            read.record.currentRewardID = reward->get<std::string>();
        else
            problems.push_back("currentRewardID " + reward->dump() + " is not a text");
    }
    read.damage = PartlyRead(problems);
    return read;
}

}  // namespace orc::game
