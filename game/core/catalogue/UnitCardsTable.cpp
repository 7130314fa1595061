/*
 * Reads one card per player unit type, refusing repeats and requiring every type to be present.
 * The catalogue keeps each card twice: as the owning record and as a plain pointer in unitCards.
 */
#include <memory>
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

using namespace table_reading;

void ReadUnitCards(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<Enums::UnitNames> units;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        auto card = std::make_unique<UnitCard>();
        card->unitName = record.Enum<Enums::UnitNames>("unitName");
        const std::string unitName = Enums::GetEnumName(card->unitName);
        record.NameEntry("unitName", unitName);
        units.Claim(card->unitName, unitName, record.Where("unitName"));
        card->sprite = record.Sprite("sprite");
        card->rarity = record.Enum<Enums::CardRarity>("rarity");
        card->unitTemplate = record.UnitTemplate("unitTemplate");
        card->buildingTemplate = record.String("buildingTemplate");
        // The raw pointer must be taken before the move empties card. It stays valid afterwards
        // because moving a unique_ptr does not move the object it owns.
        catalogue.unitCards.push_back(card.get());
        catalogue.unitCardRecords.push_back(std::move(card));
    });
    RequireEveryValue<Enums::UnitNames>(units.Claimed(), file, "unitName");
}

}  // namespace orc::game::catalogue_tables
