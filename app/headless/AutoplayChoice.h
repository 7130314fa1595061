#pragma once

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/buildings/ResourcesCost.h"
#include "game/core/Enums.h"

namespace orc::game {
class BuildingManager;
class UpgradeableBuilding;
}  // namespace orc::game

namespace orc::app {

// Something the bot can buy: a new building of a type, or the next level of one upgrade of a
// building it owns. `gain` is the fighting strength the purchase adds to the army's stream.
struct AutoplayOffer {
    enum class Kind { Build, Upgrade };

    Kind kind = Kind::Build;
    game::Enums::BuildingType buildingType = game::Enums::BuildingType::Barracks;
    Ref<game::UpgradeableBuilding> building;  // the building an upgrade is for
    game::Enums::BuildingUpgradeType upgradeType = game::Enums::BuildingUpgradeType::Strength;
    game::ResourcesCost cost;
    float gain = 0.0f;
};

// What one tap on the sawmill and one on the quarry bring in now.
struct TapYields {
    int wood = 5;
    int stone = 1;
};

// How the bot chooses what to buy. A building's worth is the fighting strength of the units it sends
// out per minute: damage per second times health, times units per minute. A purchase is measured by
// the worth it adds, its price by the facility taps that earn it.
//
// The bot spends as soon as it can: a new building when one is affordable, else the affordable
// upgrade that adds the most for its taps. (Saving up for the best value instead wins level 1 a
// couple of minutes later: a level bought now works for the whole wait.)
struct AutoplayChoice {
    static float StreamWorth(float strength, float health, float attackInterval, float spawnInterval);
    // By how much the next level of an upgrade multiplies the building's worth, less one: 0.1 for a
    // Strength level that adds a tenth. 0 for upgrades that do not make the army stronger, and for a
    // spawn interval that would shrink to (almost) nothing.
    static float UpgradeGainFactor(game::Enums::BuildingUpgradeType upgradeType, float multiplierPercent,
                                   int level);

    // A new building of the type at its current price; absent when it cannot be built.
    static std::optional<AutoplayOffer> BuildOffer(game::Enums::BuildingType buildingType,
                                                   const game::BuildingManager& manager);
    // The next level of each upgrade of a unit building that adds fighting strength.
    static std::vector<AutoplayOffer> UpgradeOffers(game::UpgradeableBuilding& building);

    // The taps on both facilities that earn a price from nothing.
    static float TapsFor(const game::ResourcesCost& cost, TapYields yields);
    // The offer with the most strength for the taps it costs; absent when there is none with a gain.
    static std::optional<AutoplayOffer> Best(const std::vector<AutoplayOffer>& offers, TapYields yields);
    // What to buy now with `wallet` (Wood and Stone): the affordable new building that adds the most,
    // else the best affordable upgrade; absent when nothing with a gain is affordable.
    static std::optional<AutoplayOffer> ChooseNow(const std::vector<AutoplayOffer>& offers,
                                                  const game::ResourcesCost& wallet, TapYields yields);
};

}  // namespace orc::app
