#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/catalogue/FieldContext.h"
#include "game/core/catalogue/GameCatalogue.h"

namespace orc::game {

// Lists of items (by name) and of unit cards (by unit type name) resolved against the catalogue
// read so far. An unknown name or a name listed twice fails at its list element.
std::vector<const ItemSchema*> ResolveItemList(const nlohmann::json& list, const FieldContext& where,
                                               const GameCatalogue& catalogue);
std::vector<const UnitCard*> ResolveUnitCardList(const nlohmann::json& list, const FieldContext& where,
                                                 const GameCatalogue& catalogue);

const ItemSchema* ResolveItem(const nlohmann::json& name, const FieldContext& where,
                              const GameCatalogue& catalogue);
const UnitCard* ResolveUnitCard(const nlohmann::json& unitName, const FieldContext& where,
                                const GameCatalogue& catalogue);

}  // namespace orc::game
