/*
 * Writes the bonus record as JSON text and reads it back in two stages. The first checks syntax,
 * shape and member types, and a failure there ends the reading with an empty record. The second
 * repairs values that are well formed but out of bounds and reports the damage beside the usable
 * record.
 */
#include "game/services/AdStatsBonusData.h"

#include <algorithm>
#include <cstdint>

#include "game/core/Constants.h"
#include "game/persistence/SavedJson.h"

namespace orc::game {

namespace {

AdStatsBonusData::ReadResult Unreadable(std::string problem) {
    return {AdStatsBonusData{}, RecordDamage{RecordDamage::Extent::Unreadable, std::move(problem)}};
}

}  // namespace

std::string AdStatsBonusData::ToJson() const {
    SavedJson json = SavedJson::object();
    json["bonusStack"] = bonusStack;
    json["bonusFinishDate"] = bonusFinishDate.ToIsoString();
    return json.dump();
}

AdStatsBonusData::ReadResult AdStatsBonusData::FromJson(std::string_view text) {
    SavedJson root;
    try {
        root = SavedJson::parse(text.begin(), text.end());
    } catch (const SavedJson::parse_error&) {
        return Unreadable("the text is not valid JSON");
    }
    // Texts such as 5 or [1] are valid JSON and pass the parser, but have no members to look up.
    if (!root.is_object())
        return Unreadable("the text is not a JSON object");
    const SavedJson* stack = FindSavedMember(root, "bonusStack");
    const SavedJson* date = FindSavedMember(root, "bonusFinishDate");
    // A number written as 1.0 is parsed as floating point and is refused too.
    if (stack == nullptr || !stack->is_number_integer())
        return Unreadable("bonusStack is not a whole number");
    if (date == nullptr || !date->is_string())
        return Unreadable("bonusFinishDate is not a date-time text");
    std::string why;
    const auto finish = DateTime::TryParse(date->get<std::string>(), &why);
    if (!finish)
        return Unreadable("bonusFinishDate: " + why);

    ReadResult read;
    read.record.bonusFinishDate = *finish;
    // An unsigned value above the signed 64-bit range would turn negative in the cast and be
    // clamped to 0. Cutting it to 1000 first keeps it positive, so it is clamped to the maximum
    // and still reported as out of range.
    const std::int64_t wide =
        stack->is_number_unsigned()
            ? static_cast<std::int64_t>(std::min<std::uint64_t>(stack->get<std::uint64_t>(), 1000))
            : stack->get<std::int64_t>();
    const std::int64_t kept = std::clamp<std::int64_t>(wide, 0, Constants::MAX_AD_STATS_BONUS_STACK);
    read.record.bonusStack = static_cast<int>(kept);
    if (kept != wide) {
        read.damage = RecordDamage{RecordDamage::Extent::Partly,
                                   "bonusStack " + stack->dump() + " is outside 0 to " +
                                       std::to_string(Constants::MAX_AD_STATS_BONUS_STACK)};
    }
    // Tested after the clamp, so a stack of -3 has already become 0 and keeps its own message.
    // When this applies, it replaces an earlier range message.
    if (read.record.bonusStack > 0 && read.record.bonusFinishDate.IsMinValue()) {
        read.record = AdStatsBonusData{};
        read.damage =
            RecordDamage{RecordDamage::Extent::Partly, "a bonus without bonusFinishDate never ends"};
    }
    return read;
}

}  // namespace orc::game
