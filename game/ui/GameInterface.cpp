/*
 * Builds the whole interface of the game scene in one fixed sequence: the effect templates first,
 * then the heads-up display, then the popups and windows, each by its own builder. Nothing is kept
 * here; the objects belong to the world passed in.
 */
#include "game/ui/GameInterface.h"

#include "game/ui/HudBuilder.h"
#include "game/ui/HudEffectTemplates.h"
#include "game/ui/LootFlashBuilder.h"
#include "game/ui/OfflineRevenueBuilder.h"
#include "game/ui/PopupsBuilder.h"
#include "game/ui/ShellWindowsBuilder.h"
#include "game/ui/StageWindowsBuilder.h"
#include "game/ui/buildings/BuildingWindowsBuilder.h"
#include "game/ui/items/ItemWindowsBuilder.h"
#include "game/ui/items/UpgradeItemWindowsBuilder.h"
#include "game/ui/rewards/DailyLoginWindowBuilder.h"
#include "game/ui/shop/ShopWindowBuilder.h"
#include "game/ui/units/UnitWindowsBuilder.h"

namespace orc::game {

void BuildGameInterface(World& world) {
    HudEffectTemplates::Register(world);
    // Held because the shell windows, built near the end, take it as an argument, so it has to
    // exist before them.
    GameObject& hud = BuildHudCanvas(world);
    BuildLootFlashCanvas(world);
    BuildPopupsCanvas(world);
    BuildBuildingWindowsCanvas(world);
    BuildUnitWindowsCanvas(world);
    BuildItemWindowsCanvas(world);
    BuildShopWindowCanvas(world);
    BuildUpgradeItemWindowsCanvas(world);
    BuildVictoryScreenCanvas(world);
    BuildOfflineRevenueCanvas(world);
    BuildShellWindowsCanvas(world, hud);
    BuildDailyLoginWindowCanvas(world);
}

}  // namespace orc::game
