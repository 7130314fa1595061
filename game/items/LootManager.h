#pragma once

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"

namespace orc::game {

// The scene-wide service that decides the chests a killed mob leaves behind and places the level's
// start-up chests. A dying mob's resource drops are rolled by the mob itself (CombatController).
class LootManager : public Singleton<LootManager> {
public:
    void SetTreasureChestTemplate(TemplateRef chestTemplate) {
        _treasureChestTemplate = std::move(chestTemplate);
    }

    // The item chest roll for a mob that died at `position`.
    void SpawnLootChestOnMap(Vec3 position);
    // The unit card chest roll for a mob that died at `position`.
    void SpawnLootWitchCardsChestOnMap(Vec3 position);

    // How many item and card chest rolls were asked for (the chests themselves arrive with the
    // inventory).
    int ItemChestRolls() const { return _itemChestRolls; }
    int CardChestRolls() const { return _cardChestRolls; }

private:
    TemplateRef _treasureChestTemplate;
    int _itemChestRolls = 0;
    int _cardChestRolls = 0;
};

}  // namespace orc::game
