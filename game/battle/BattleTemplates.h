#pragma once

#include <string>

#include "game/core/Enums.h"

namespace orc {
class TemplateRegistry;
}

namespace orc::game {

// The object templates of the battle: the seven unit types, the five mob types, the arrow, the mage's
// blast, the tap marker, the resource drop and the loot chest with its sparkle. Every fighter carries a
// navigation agent, a collider (mobs on the enemies' layer 11), an animation controller on its model and a
// health bar.
struct BattleTemplates {
    static constexpr const char* kArrow = "Effects/Arrow";
    static constexpr const char* kMagicExplosion = "Effects/MagicExplosion";
    static constexpr const char* kTapMarker = "Effects/TapMarker";
    static constexpr const char* kMobDrop = "Loot/MobDrop";

    // "Units/Archer" ... and "Mobs/OrcArcher" ...
    static std::string UnitTemplateName(Enums::UnitNames unitName);
    static std::string MobTemplateName(Enums::EnemyUnitNames enemyUnitName);

    static void Register(TemplateRegistry& templates);
};

}  // namespace orc::game
