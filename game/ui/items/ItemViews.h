#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/Uuid.h"
#include "game/ui/items/StatData.h"

namespace orc::game {

class Inventory;
class ItemInstance;

// What the item views share: the stat lines they were authored with, the hub's inventory, and
// items found again by identifier (a view remembers identifiers, never instances, so an item
// destroyed elsewhere leaves nothing dangling).
namespace ItemViews {

using StatDisplays = std::vector<std::pair<Enums::UnitStatTypes, StatData>>;

// The hub's inventory; absent outside a game scene.
Inventory* PlayerInventory();
// The owned item with this identifier, or null.
const ItemInstance* FindOwned(const std::optional<Uuid>& id);

void HideAll(const StatDisplays& displays);
// Hides every line, then shows a line for each stat the item's schema lists and a line exists for,
// with its value at the item's level.
void ShowItemStats(const StatDisplays& displays, const ItemInstance& item);

// "+3": the level text of rows and slots.
std::string LevelText(const ItemInstance& item);

}  // namespace ItemViews

}  // namespace orc::game
