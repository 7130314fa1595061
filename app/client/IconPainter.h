#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/client/IconCanvas.h"

namespace orc::app {

// Paints the picture a sprite name stands for. Understood names:
//   Gold Wood Stone Crystals                 (inline icons in texts)
//   Icons/Resources/<resource>  Icons/Stats/<stat>  Icons/Upgrades/<upgrade>
//   Icons/Buildings/<building>  Icons/Enemies/<mob>  Icons/Rewards/<Gold|Crystals|UnitExp>
//   Icons/Slots/<equipment slot>  (what belongs there)
//   Frames/<grade>  Cards/<unit>  Items/<item name>  (the item's kind is read from its name)
//   UI/<element>  (see UiSpriteNames)
// Absent for a name outside these families; inside a family an unknown member gets the
// family's generic picture.
std::optional<IconCanvas> PaintSprite(std::string_view name, int size);

// The interface pictures painted for the HUD and windows ("UI/Circle", "UI/Gear", ...).
const std::vector<std::string>& UiSpriteNames();

}  // namespace orc::app
