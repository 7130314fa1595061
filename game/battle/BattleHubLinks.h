#pragma once

#include "game/core/Enums.h"

namespace orc::game {

// What the battle reads from and reports to the hub's managers, in one place. Each read answers 0,
// and each report does nothing, while there is no hub or the manager behind it does not exist yet.
struct BattleHubLinks {
    // Stat points the unit type has spent: 15 Health or 5 Strength per point.
    static int ExperienceBonus(Enums::UnitNames unitName, Enums::UnitStatTypes statType);
    // Integer totals of the items the unit type has equipped.
    static int ItemBonus(Enums::UnitNames unitName, Enums::UnitStatTypes statType);
    // The active advertisement bonus: its stack count x 0.5.
    static float AdStatsBonusValue();
    // Experience for one attack of a unit of this type.
    static void AddAttackXp(Enums::UnitNames unitName);

    // The unit buildings of the active level and the sum of all their upgrade levels.
    static int BuildingsCount();
    static int BuildingsUpgradesLevelsSum();
    static int CurrentLevelIndex();
    // The active level's intro flight is playing.
    static bool IntroFlightIsPlaying();
    // Credits the wallet.
    static void AddResource(Enums::ResourceType type, int amount);
};

}  // namespace orc::game
