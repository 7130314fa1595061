/*
 * Gathers sprite names into one list without repeats: four fixed resource names, then the icons in
 * the current database's catalogue, then the names from UiSpriteNames. Everything after the fixed
 * four passes through one add step, so the order is that of first appearance.
 */
#include "app/client/GameSprites.h"

#include <algorithm>

#include "app/client/IconPainter.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/ItemSchema.h"
#include "game/progression/UnitCard.h"
#include "game/rewards/DailyReward.h"
#include "game/rewards/ShopData.h"

namespace orc::app {

std::vector<std::string> GameSpriteNames() {
    std::vector<std::string> names = {"Gold", "Wood", "Stone", "Crystals"};
    // Drops empty names and those already listed. The linear search keeps insertion order without
    // a second container, at a cost that grows with the list.
    auto add = [&](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    // With no current database the result still holds the fixed and interface names, so a call
    // made before one is set returns a shorter list.
    if (const game::GameResourcesDatabase* db = game::GameResourcesDatabase::Current()) {
        const game::GameCatalogue& c = db->Catalogue();
        for (const auto& [type, icon] : c.resourcesIcons)
            add(icon);
        for (const auto& [type, icon] : c.statsIcons)
            add(icon);
        for (const auto& [type, icon] : c.buildingUpgradesIcons)
            add(icon);
        for (const auto& [type, icon] : c.buildingIcons)
            add(icon);
        for (const auto& [type, icon] : c.itemsFrameSprites)
            add(icon);
        for (const auto& [type, icon] : c.enemiesIcons)
            add(icon);
        for (const game::ItemSchema* item : c.items)
            add(item->icon);
        for (const game::UnitCard* card : c.unitCards)
            add(card->sprite);
        for (const game::DailyReward& reward : c.dailyRewards)
            add(reward.icon);
        for (const game::ShopCategoryData& category : c.shopCategories) {
            add(category.icon);
            for (const game::ShopChestCardData& card : category.chestCards)
                add(card.icon);
        }
    }
    for (const std::string& name : UiSpriteNames())
        add(name);
    return names;
}

}  // namespace orc::app
