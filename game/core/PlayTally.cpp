/*
 * Keeps one process-wide table of earned amounts, a row per source and a column per resource type,
 * beside a count of kills. Writers and readers share it through TheTotals, and table access passes
 * Known first. Totals start at zero and are never reset here.
 */
#include "game/core/PlayTally.h"

#include <array>

namespace orc::game {
namespace {

struct Totals {
    std::array<std::array<std::int64_t, PlayTally::kResourceCount>, PlayTally::kSourceCount> earned{};
    std::int64_t mobsKilled = 0;
};

Totals& TheTotals() {
    static Totals totals;
    return totals;
}

// An enum variable can hold a number outside its named values, so both are range-checked before
// they index the arrays.
bool Known(PlayTally::Source source, Enums::ResourceType type) {
    const auto s = static_cast<int>(source);
    const auto r = static_cast<int>(type);
    return s >= 0 && s < PlayTally::kSourceCount && r >= 0 && r < PlayTally::kResourceCount;
}

}  // namespace

void PlayTally::Earned(Source source, Enums::ResourceType type, int amount) {
    // Zero and negative amounts are dropped, so a total can only grow.
    if (Known(source, type) && amount > 0)
        TheTotals().earned[static_cast<std::size_t>(source)][static_cast<std::size_t>(type)] += amount;
}

std::int64_t PlayTally::EarnedSoFar(Source source, Enums::ResourceType type) {
    if (!Known(source, type))
        return 0;
    return TheTotals().earned[static_cast<std::size_t>(source)][static_cast<std::size_t>(type)];
}

void PlayTally::MobKilled() {
    ++TheTotals().mobsKilled;
}

std::int64_t PlayTally::MobsKilled() {
    return TheTotals().mobsKilled;
}

const char* PlayTally::SourceName(Source source) {
    switch (source) {
        case Source::Farm:
            return "farm";
        case Source::Taps:
            return "taps";
        case Source::Drops:
            return "drops";
        case Source::Offline:
            return "offline";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

}  // namespace orc::game
