#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orc {
class World;
}
namespace orc::game {
class GlobalControl;
class LevelController;
}  // namespace orc::game

namespace orc::app {

// Reads where a level stands into one row of whole numbers: the wallet per resource, the army
// per unit type, the buildings per type and their upgrade levels, the mobs alive, the waves each
// camp has lost, the orcs killed and the resources earned by source since the level began. It
// only reads the game; nothing it does changes how the level plays.
class BalanceSampler {
public:
    // Takes the level's camps (their names head columns) and the totals the level starts from.
    BalanceSampler(game::GlobalControl& hub, game::LevelController& level);

    // "gold,wood,...": the columns Row fills, in order (without the time column).
    const std::vector<std::string>& Columns() const { return columns_; }
    std::vector<std::int64_t> Row(World& world) const;

    // Columns every sample has, whatever the level; the summary reads these.
    static constexpr const char* kKillsColumn = "kills";
    // "earned_gold": everything earned of a resource, from every source.
    static std::string EarnedColumn(const char* resource);

private:
    game::GlobalControl& hub_;
    game::LevelController& level_;
    std::vector<std::string> columns_;
    std::vector<std::int64_t> earnedAtStart_;
    std::int64_t killsAtStart_ = 0;
};

}  // namespace orc::app
