/*
 * Turns names found in the JSON data into pointers to items and unit cards the catalogue already
 * holds. The two list functions share one template, which calls the matching single resolver for
 * each element and refuses repeats. The results point at the catalogue's records rather than
 * copying them, so they must not outlive it.
 */
#include "game/core/catalogue/CatalogueReferences.h"

#include <set>
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/JsonValues.h"

namespace orc::game {

namespace {

// A drop list naming one record twice would make that record more likely than the others.
template <typename Record, typename ResolveOne>
std::vector<const Record*> ResolveList(const nlohmann::json& list, const FieldContext& where,
                                       ResolveOne resolve) {
    // Keeps the order of the JSON list; the set beside it serves only to detect repeats.
    std::vector<const Record*> records;
    std::set<const Record*> seen;
    const auto& elements = AsArray(list, where);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const FieldContext element = where.Element(i);
        const Record* record = resolve(elements[i], element);
        // Compares the resolved records, not the texts. The element has already been resolved from
        // a name by now, so reading it as a string for the message works.
        if (!seen.insert(record).second)
            element.Fail("\"" + elements[i].get<std::string>() + "\" is listed twice");
        records.push_back(record);
    }
    return records;
}

}  // namespace

const ItemSchema* ResolveItem(const nlohmann::json& name, const FieldContext& where,
                              const GameCatalogue& catalogue) {
    const std::string itemName = AsString(name, where);
    const ItemSchema* item = catalogue.FindItem(itemName);
    // Fail throws, so callers get a non-null item and need not test for it.
    if (item == nullptr)
        where.Fail("no item named \"" + itemName + "\" in " + catalogue_tables::kItemsFile);
    return item;
}

// Can fail in two ways: the text names no unit type, which AsEnum reports, or the unit type exists
// but has no card in the catalogue.
const UnitCard* ResolveUnitCard(const nlohmann::json& unitName, const FieldContext& where,
                                const GameCatalogue& catalogue) {
    const auto unit = AsEnum<Enums::UnitNames>(unitName, where);
    const UnitCard* card = catalogue.FindUnitCard(unit);
    if (card == nullptr)
        where.Fail("no card for \"" + Enums::GetEnumName(unit) + "\" in " + catalogue_tables::kUnitCardsFile);
    return card;
}

std::vector<const ItemSchema*> ResolveItemList(const nlohmann::json& list, const FieldContext& where,
                                               const GameCatalogue& catalogue) {
    // The element's own context is passed on, so a failure names the position in the list and not
    // just the list.
    return ResolveList<ItemSchema>(list, where, [&](const nlohmann::json& name, const FieldContext& element) {
        return ResolveItem(name, element, catalogue);
    });
}

std::vector<const UnitCard*> ResolveUnitCardList(const nlohmann::json& list, const FieldContext& where,
                                                 const GameCatalogue& catalogue) {
    return ResolveList<UnitCard>(list, where,
                                 [&](const nlohmann::json& unitName, const FieldContext& element) {
                                     return ResolveUnitCard(unitName, element, catalogue);
                                 });
}

}  // namespace orc::game
