/*
 * Puts a number on what a new building or a building upgrade adds to fighting strength, and picks
 * the purchase to make. BuildOffer and UpgradeOffers turn game data into offers with a cost and a
 * gain, both based on StreamWorth so that the gains share one scale. ChooseNow picks among the
 * offers the wallet covers, while Best ignores the wallet and ranks by gain per facility tap.
 * Nothing is kept between calls, so the caller passes in offers, wallet and yields.
 */
#include "app/headless/AutoplayChoice.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingTemplateData.h"
#include "game/buildings/BuildingUpgrade.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameResourcesDatabase.h"

namespace orc::app {
namespace {

using game::Enums;
using Stat = Enums::UnitStatTypes;

// A spawn interval is not shortened below this share of its base: past it the formula heads for
// zero and the bot would pour everything into one building's speed.
constexpr float kShortestIntervalShare = 0.2f;
// Guards against intervals and prices of zero.
constexpr float kTiny = 1e-3f;

// The AttackSpeed stat is used as a time between attacks, so a larger value lowers a unit's worth.
float AttackInterval(Enums::UnitNames unit) {
    return game::UnitStatisticsManager::GetPlayerUnitStatistics(unit).GetCurrentStat(Stat::AttackSpeed);
}

}  // namespace

// Multiplies damage per second, health and units per minute. Strength 10, health 50, an attack
// every 2 and a spawn every 6 seconds give 5 * 50 * 10 = 2500. Negative health counts as zero.
float AutoplayChoice::StreamWorth(float strength, float health, float attackInterval, float spawnInterval) {
    const float damagePerSecond = strength / std::max(attackInterval, kTiny);
    const float unitsPerMinute = 60.0f / std::max(spawnInterval, kTiny);
    return damagePerSecond * std::max(health, 0.0f) * unitsPerMinute;
}

// Returns the gain as a share of the present worth, so the caller has to multiply it by that
// worth. Each level adds the same percentage of the base value, not of the current one.
float AutoplayChoice::UpgradeGainFactor(Enums::BuildingUpgradeType upgradeType, float multiplierPercent,
                                        int level) {
    const float share = multiplierPercent / 100.0f;
    switch (upgradeType) {
        case Enums::BuildingUpgradeType::Strength:
        case Enums::BuildingUpgradeType::Health: {
            // At 10 percent and level 2 this is 1.3 / 1.2 - 1, about 0.083; the same step counts
            // for less at each higher level.
            const float now = 1.0f + share * static_cast<float>(level);
            const float next = 1.0f + share * static_cast<float>(level + 1);
            return now > kTiny ? next / now - 1.0f : 0.0f;
        }
        case Enums::BuildingUpgradeType::SpawnSpeed: {
            // Worth grows as the interval shrinks, so the ratio is turned round: at 10 percent and
            // level 2 it is 0.8 / 0.7 - 1, about 0.143. Testing `next` first also keeps zero and
            // negative intervals out of the division.
            const float now = 1.0f - share * static_cast<float>(level);
            const float next = 1.0f - share * static_cast<float>(level + 1);
            return next < kShortestIntervalShare ? 0.0f : now / next - 1.0f;
        }
        default:
            // The farm's gold buys nothing the bot uses.
            return 0.0f;
    }
}

std::optional<AutoplayOffer> AutoplayChoice::BuildOffer(Enums::BuildingType buildingType,
                                                        const game::BuildingManager& manager) {
    const std::optional<game::ResourcesCost> cost = manager.GetBuildingResourcesCost(buildingType);
    const game::BuildingTemplateData* authored =
        game::GameResourcesDatabase::GetBuildingTemplate(buildingType);
    // A building without a price, a template or a spawner gets no offer; the spawner is
    // dereferenced right below.
    if (!cost || authored == nullptr || !authored->spawner)
        return std::nullopt;
    const game::UnitSpawnerSettings& spawner = *authored->spawner;
    // A new building starts with every upgrade at level 0.
    const game::PlayerUnitStatistics unit =
        game::UnitStatisticsManager::GetPlayerUnitCurrentStats(spawner.unitName, 1.0f, 1.0f);
    AutoplayOffer offer;
    offer.kind = AutoplayOffer::Kind::Build;
    offer.buildingType = buildingType;
    offer.cost = *cost;
    offer.gain = StreamWorth(unit.GetCurrentStat(Stat::Strength), unit.GetCurrentStat(Stat::Health),
                             AttackInterval(spawner.unitName), spawner.baseRespawnTime);
    return offer;
}

std::vector<AutoplayOffer> AutoplayChoice::UpgradeOffers(game::UpgradeableBuilding& building) {
    std::vector<AutoplayOffer> offers;
    const game::SpawningNewUnitsBehaviour* spawner = building.UnitsBehaviour();
    if (spawner == nullptr || building.gameObject().IsDestroyRequested())
        return offers;
    // Worth is proportional to strength, to health and to the inverse of the interval, so one
    // value serves every upgrade: 2500 with a factor of 0.2 gains 500.
    const float worth = StreamWorth(building.GetStatValue(Enums::BuildingUpgradeType::Strength),
                                    building.GetStatValue(Enums::BuildingUpgradeType::Health),
                                    AttackInterval(spawner->UnitName()),
                                    building.GetStatValue(Enums::BuildingUpgradeType::SpawnSpeed));
    for (const auto& [type, upgrade] : building.BuildingUpgrades()) {
        const float factor = UpgradeGainFactor(type, upgrade->upgradeMultiplier, upgrade->upgradeLevel);
        if (factor <= 0.0f)
            continue;
        AutoplayOffer offer;
        offer.kind = AutoplayOffer::Kind::Upgrade;
        offer.buildingType = building.BuildingType();
        offer.building = &building;
        offer.upgradeType = type;
        offer.cost = upgrade->GetUpgradeCost();
        offer.gain = worth * factor;
        offers.push_back(offer);
    }
    return offers;
}

// Wood and stone taps are added up without rounding: 30 wood at 10 a tap and 20 stone at 5 make 3
// + 4 = 7. A yield below 1 counts as 1.
float AutoplayChoice::TapsFor(const game::ResourcesCost& cost, TapYields yields) {
    return static_cast<float>(cost.wood) / static_cast<float>(std::max(yields.wood, 1)) +
           static_cast<float>(cost.stone) / static_cast<float>(std::max(yields.stone, 1));
}

std::optional<AutoplayOffer> AutoplayChoice::Best(const std::vector<AutoplayOffer>& offers,
                                                  TapYields yields) {
    std::optional<AutoplayOffer> best;
    float bestValue = 0.0f;
    for (const AutoplayOffer& offer : offers) {
        if (offer.gain <= 0.0f)
            continue;
        // The floor keeps a free offer from dividing by zero and ranks it very high.
        const float value = offer.gain / std::max(TapsFor(offer.cost, yields), kTiny);
        // On a tie the earlier offer stays.
        if (!best || value > bestValue) {
            best = offer;
            bestValue = value;
        }
    }
    return best;
}

// An affordable build with a positive gain beats any upgrade, however large the upgrade's gain.
// Builds compete on gain alone, upgrades on gain per tap. The result is empty when nothing useful
// can be paid for.
std::optional<AutoplayOffer> AutoplayChoice::ChooseNow(const std::vector<AutoplayOffer>& offers,
                                                       const game::ResourcesCost& wallet, TapYields yields) {
    std::optional<AutoplayOffer> build;
    std::vector<AutoplayOffer> upgrades;
    for (const AutoplayOffer& offer : offers) {
        if (offer.gain <= 0.0f || offer.cost.wood > wallet.wood || offer.cost.stone > wallet.stone)
            continue;
        if (offer.kind == AutoplayOffer::Kind::Upgrade)
            upgrades.push_back(offer);
        else if (!build || offer.gain > build->gain)
            build = offer;
    }
    return build ? build : Best(upgrades, yields);
}

}  // namespace orc::app
