/*
 * Builds the shop's categories from a JSON list and appends them in file order. ReadShop reads
 * each category and passes its one card list to ReadCards, which wraps every element in a record
 * and hands it to ReadChestCard or ReadResourceCard. Category names and chest kinds are tracked
 * for the whole file, not per category.
 */
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;

// Shared by the presence check, the reading and the error text, so the three cannot drift apart.
constexpr const char* kChestCards = "chestCards";
constexpr const char* kResourceCards = "resourceCards";

// Serves both sides of a resource card, what is sold and what is paid, so neither amount can be
// zero.
ResourceData ReadAmount(JsonRecord record) {
    ResourceData data;
    data.resourceType = record.Enum<Enums::ResourceType>("resourceType");
    data.amount = record.Int("amount", Bounds::AtLeast(1));
    record.RejectUnknownFields();
    return data;
}

ShopResourceCardData ReadResourceCard(JsonRecord record) {
    ShopResourceCardData card;
    card.resource = ReadAmount(record.Object("resource"));
    card.cost = ReadAmount(record.Object("cost"));
    // Paying a resource for itself only moves a number up and down.
    if (card.cost.resourceType == card.resource.resourceType)
        record.Where("cost.resourceType").Fail("is the resource the card sells");
    record.RejectUnknownFields();
    return card;
}

ShopChestCardData ReadChestCard(JsonRecord record) {
    ShopChestCardData card;
    card.lootBoxType = record.Enum<Enums::LootBoxType>("lootBoxType");
    card.title = record.String("title");
    card.description = record.String("description");
    card.icon = record.Sprite("icon");
    record.RejectUnknownFields();
    return card;
}

// Card appears only in the return type, so callers must name it, while the reader's type is
// deduced. An empty list is refused, which means a category that gets through has at least one
// card.
template <typename Card, typename ReadCard>
std::vector<Card> ReadCards(JsonRecord& category, const char* field, ReadCard read) {
    const FieldContext where = category.Where(field);
    const auto& entries = category.Array(field);
    if (entries.empty())
        where.Fail("the list is empty");
    std::vector<Card> cards;
    for (std::size_t i = 0; i < entries.size(); ++i)
        cards.push_back(read(JsonRecord(entries[i], where.Element(i))));
    return cards;
}

}  // namespace

void ReadShop(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<std::string> names;
    // Each chest kind has one opening date, so a second card of the same kind would only repeat it.
    UniqueKeys<Enums::LootBoxType> chests;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        ShopCategoryData category;
        category.categoryName = record.String("categoryName");
        record.NameEntry("categoryName", category.categoryName);
        names.Claim(category.categoryName, category.categoryName, record.Where("categoryName"));
        category.icon = record.Sprite("icon");
        const bool chestCards = record.Has(kChestCards);
        // Exactly one list must be present. The flags are equal when both or neither exist, and
        // chestCards then tells which: true means both, false means neither.
        if (chestCards == record.Has(kResourceCards))
            record.Where().Fail(std::string("needs either \"") + kChestCards + "\" or \"" + kResourceCards +
                                "\", not " + (chestCards ? "both" : "neither"));
        if (chestCards) {
            category.chestCards = ReadCards<ShopChestCardData>(record, kChestCards, ReadChestCard);
            // The set lives outside the entry loop, so a chest kind repeated in a different
            // category is refused as well. The location is rebuilt from the index to point at the
            // exact card.
            for (std::size_t i = 0; i < category.chestCards.size(); ++i) {
                const Enums::LootBoxType type = category.chestCards[i].lootBoxType;
                chests.Claim(type, Enums::GetEnumName(type),
                             record.Where(kChestCards).Element(i).Member("lootBoxType"));
            }
        } else {
            category.resourceCards =
                ReadCards<ShopResourceCardData>(record, kResourceCards, ReadResourceCard);
        }
        // Appended last, after every check on the entry, so a category that fails never reaches
        // the catalogue.
        catalogue.shopCategories.push_back(std::move(category));
    });
}

}  // namespace orc::game::catalogue_tables
