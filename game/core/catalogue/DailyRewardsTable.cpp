/*
 * Turns the daily reward document into the catalogue's reward list, one record per entry. Each
 * entry is named and its rewardID claimed, then its rewardType decides which fields are read and
 * which are refused. Items and unit cards are looked up in the catalogue, so both have to be
 * loaded before this runs. Finished rewards are appended in document order, which the login
 * calendar relies on.
 */
#include <string>

#include "game/core/catalogue/CatalogueReferences.h"
#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;
using RewardType = Enums::DailyRewardType;

// Each kind of reward reads only its own fields; a field meant for another kind is refused so a
// mistyped rewardType does not silently hand out something else.
void RefuseField(const JsonRecord& record, const char* field, RewardType type) {
    if (record.Has(field))
        record.Where(field).Fail("not used by a " + Enums::GetEnumName(type) + " reward");
}

}  // namespace

void ReadDailyRewards(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<std::string> ids;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        DailyReward reward;
        reward.rewardID = record.String("rewardID");
        // Named before the claim, so a repeated rewardID is reported with the ID as well as the
        // entry's position.
        record.NameEntry("rewardID", reward.rewardID);
        ids.Claim(reward.rewardID, reward.rewardID, record.Where("rewardID"));
        reward.rewardType = record.Enum<RewardType>("rewardType");
        switch (reward.rewardType) {
            case RewardType::Gold:
            case RewardType::PremiumCurrency:
            case RewardType::UnitExp:
                reward.icon = record.Sprite("icon");
                // An amount of 0 is refused, so a reward of these kinds hands out at least 1.
                reward.rewardAmount = record.Int("rewardAmount", Bounds::AtLeast(1));
                RefuseField(record, "itemSchema", reward.rewardType);
                RefuseField(record, "unitCard", reward.rewardType);
                break;
            case RewardType::Item:
                reward.itemSchema =
                    ResolveItem(record.Required("itemSchema"), record.Where("itemSchema"), catalogue);
                RefuseField(record, "unitCard", reward.rewardType);
                break;
            case RewardType::UnitCard:
                reward.unitCard =
                    ResolveUnitCard(record.Required("unitCard"), record.Where("unitCard"), catalogue);
                RefuseField(record, "itemSchema", reward.rewardType);
                break;
        }
        if (reward.rewardType == RewardType::Item || reward.rewardType == RewardType::UnitCard) {
            // Their picture and amount come from the item or card.
            RefuseField(record, "icon", reward.rewardType);
            RefuseField(record, "rewardAmount", reward.rewardType);
        }
        // Position is meaning here: the third entry lands at element 2 and is day 3.
        catalogue.dailyRewards.push_back(std::move(reward));
    });
}

}  // namespace orc::game::catalogue_tables
