#pragma once

#include <map>
#include <vector>

#include "game/core/Enums.h"

namespace orc::game {

struct ItemSchema;
struct UnitCard;

// How strong a level's mobs are at each difficulty, its boss, and the extra drops per difficulty.
struct LevelDifficultyData {
    Enums::EnemyUnitNames enemyUnitName = Enums::EnemyUnitNames::OrcArcher;
    // The name keeps its authored spelling; it is the field name in the data files.
    std::map<Enums::LevelDifficulty, float> mobsPowerMuiltpliers;
    std::map<Enums::LevelDifficulty, std::vector<const ItemSchema*>> additionalItems;
    std::map<Enums::LevelDifficulty, std::vector<const UnitCard*>> additionalUnitCards;
};

}  // namespace orc::game
