#pragma once

#include <cstdint>

#include "game/core/Enums.h"

namespace orc::game {

// Running totals of what the player has earned, by where it came from, and of the orcs killed,
// since the program started. Measuring tools (the balance lab) read them; nothing in the game does,
// so keeping them never changes how a game plays.
class PlayTally {
public:
    enum class Source : std::int32_t { Farm = 0, Taps = 1, Drops = 2, Offline = 3 };
    static constexpr int kSourceCount = 4;
    static constexpr int kResourceCount = 4;

    static void Earned(Source source, Enums::ResourceType type, int amount);
    static std::int64_t EarnedSoFar(Source source, Enums::ResourceType type);
    static void MobKilled();
    static std::int64_t MobsKilled();
    // "farm", "taps", "drops", "offline".
    static const char* SourceName(Source source);
};

}  // namespace orc::game
