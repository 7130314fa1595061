/*
 * Reads the item list, building an equippable or a functional item by the entry's "kind" and then
 * filling in the fields both share. The catalogue keeps each item twice: an owning pointer and a
 * plain one for lookups. Once the list is complete, it is searched for the upgrade materials the
 * game needs, and loading fails if one is absent.
 */
#include <memory>
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/FunctionalItemSchema.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;

// The upgrade materials the game hands out by name (developer panel, rewards).
struct RequiredMaterial {
    const char* name;
    Enums::FunctionalItemTypes type;
};
constexpr RequiredMaterial kRequiredMaterials[] = {
    {"Upgrade Scroll", Enums::FunctionalItemTypes::UpgradeScroll},
    {"Upgrade Modifier", Enums::FunctionalItemTypes::UpgradeModifier},
    {"Upgrade Stone", Enums::FunctionalItemTypes::UpgradeStone},
};

// Fills only what is special to equipment; ReadItems adds name, icon, description and grade
// afterwards.
std::unique_ptr<ItemSchema> ReadEquippable(JsonRecord& record) {
    EquippableItemSchema::StatMap stats;
    ForEachEnumMember<Enums::UnitStatTypes>(
        record.Required("stats"), record.Where("stats"),
        [&](Enums::UnitStatTypes stat, const nlohmann::json& value, const FieldContext& where) {
            // Stats left out of the object get no map entry. Zero is accepted, a negative value is
            // refused.
            stats[stat] = AsFloat(value, where, Bounds::AtLeast(0.0));
        });
    auto item = std::make_unique<EquippableItemSchema>(std::move(stats));
    item->characterClass = record.Enum<Enums::CharacterClass>("characterClass");
    item->slot = record.Enum<Enums::ItemSlots>("slot");
    item->itemType = record.Enum<Enums::EquippableItemTypes>("itemType");
    return item;
}

std::unique_ptr<ItemSchema> ReadFunctional(JsonRecord& record) {
    auto item = std::make_unique<FunctionalItemSchema>();
    item->itemType = record.Enum<Enums::FunctionalItemTypes>("itemType");
    return item;
}

void RequireUpgradeMaterials(const GameCatalogue& catalogue, const std::string& file) {
    for (const RequiredMaterial& material : kRequiredMaterials) {
        // FindItem gives null for an absent name and the cast gives null for an item of another
        // kind, so a missing, Equippable or wrongly typed material ends in the same message.
        const auto* item = dynamic_cast<const FunctionalItemSchema*>(catalogue.FindItem(material.name));
        if (item == nullptr || item->itemType != material.type) {
            FieldContext{file, "", "name"}.Fail("no Functional item \"" + std::string(material.name) +
                                                "\" of itemType " + Enums::GetEnumName(material.type));
        }
    }
}

}  // namespace

void ReadItems(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<std::string> names;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        const std::string name = record.String("name");
        record.NameEntry("name", name);
        names.Claim(name, name, record.Where("name"));

        const std::string kind = record.String("kind");
        std::unique_ptr<ItemSchema> item;
        if (kind == "Equippable")
            item = ReadEquippable(record);
        else if (kind == "Functional")
            item = ReadFunctional(record);
        else
            record.Where("kind").Fail("unknown item kind \"" + kind +
                                      "\" (expected Equippable or Functional)");

        item->name = name;
        item->icon = record.Sprite("icon");
        // The description may be left out, but one that is present must be a non-empty text.
        item->description = record.OptionalString("description").value_or("");
        item->grade = record.Enum<Enums::ItemGrade>("grade");
        // The plain pointer is taken before the move empties `item`. It stays valid when either
        // vector grows, because the item itself lives on the heap.
        catalogue.items.push_back(item.get());
        catalogue.itemRecords.push_back(std::move(item));
    });
    RequireUpgradeMaterials(catalogue, file);
}

}  // namespace orc::game::catalogue_tables
