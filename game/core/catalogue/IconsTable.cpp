/*
 * Fills the catalogue's icon maps from a document that is one object holding a table per map. Each
 * table is keyed by enumeration names and its values must be sprite names.
 */
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;

template <typename Key>
void ReadIconTable(JsonRecord& icons, const char* table, std::map<Key, std::string>& into) {
    // A missing table fails here; asking for it also marks it as read for the unknown-field check.
    ForEachEnumMember<Key>(icons.Required(table), icons.Where(table),
                           [&](Key key, const nlohmann::json& value, const FieldContext& where) {
                               into[key] = AsSpriteName(value, where);
                           });
}

}  // namespace

void ReadIcons(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    JsonRecord icons(document, FieldContext{file, "", ""});
    ReadIconTable(icons, "resourcesIcons", catalogue.resourcesIcons);
    ReadIconTable(icons, "statsIcons", catalogue.statsIcons);
    ReadIconTable(icons, "buildingUpgradesIcons", catalogue.buildingUpgradesIcons);
    ReadIconTable(icons, "buildingIcons", catalogue.buildingIcons);
    ReadIconTable(icons, "itemsFrameSprites", catalogue.itemsFrameSprites);
    ReadIconTable(icons, "enemiesIcons", catalogue.enemiesIcons);
    // Has to follow the table reads above, since a table not yet asked for would count as an
    // unknown field.
    icons.RejectUnknownFields();
    // The level window and the collections show every mob type's picture.
    RequireEveryValue<Enums::EnemyUnitNames>(catalogue.enemiesIcons, file, "enemiesIcons");
}

}  // namespace orc::game::catalogue_tables
