/*
 * Stands in for a human player in long level runs. PlayOneSecond taps the facilities and then
 * calls BuyCheapest until it reports that nothing more was bought. Each BuyCheapest takes a single
 * offer from CheapestOffer, checks it against the wallet and carries it out. Offers are worked out
 * afresh every time, because a purchase can change the free places, the buildings and the costs.
 */
#pragma once

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/buildings/BuildingManager.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/BuildingUpgrade.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/ResourceFacility.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GlobalControl.h"

namespace orc::game::testing {

// A player who builds and upgrades sensibly through the game's own operations: taps the sawmill
// and the quarry now and then, and whenever the wallet allows buys the cheapest of "one more
// building of an allowed type" and "the next level of an upgrade", counted in Stone (the scarce
// resource) and then in Wood. Upgrades that only shorten the training time are bought once the
// fighting ones cost twice as much.
class ScriptedPlayer {
public:
    struct Settings {
        std::vector<Enums::BuildingType> buildable{Enums::BuildingType::Barracks,
                                                   Enums::BuildingType::Archery};
        // Taps on each facility per second of game time.
        float tapsPerSecond = 0.5f;
    };

    // The hub and the level are kept as references, so both must outlive the player.
    ScriptedPlayer(GlobalControl& hub, GameObject& level, Settings settings)
        : hub_(hub), level_(level), settings_(std::move(settings)) {}

    // Called once per second of game time.
    void PlayOneSecond() {
        tapCredit_ += settings_.tapsPerSecond;
        // Only whole taps are spent and the fraction carries over. At 0.5 per second the credit
        // reaches 1.0 on every second call, so each facility is tapped once in two seconds; a rate
        // of 3 gives three rounds per call.
        while (tapCredit_ >= 1.0f) {
            tapCredit_ -= 1.0f;
            for (ResourceFacility* facility : level_.GetComponentsInChildren<ResourceFacility>())
                facility->OnPointerClick(PointerEventData{});
        }
        // Ends when there is no offer, when the cheapest is too dear, or when a purchase did not
        // go through.
        while (BuyCheapest()) {
        }
    }

    int Builds() const { return builds_; }
    int Upgrades() const { return upgrades_; }

private:
    // Either a new building or an upgrade. A non-null place marks the first kind and uses
    // buildType; otherwise building and upgradeType apply.
    struct Offer {
        ResourcesCost cost;
        NewBuildingSlot* place = nullptr;
        Enums::BuildingType buildType = Enums::BuildingType::Archery;
        UpgradeableBuilding* building = nullptr;
        Enums::BuildingUpgradeType upgradeType = Enums::BuildingUpgradeType::Strength;
    };

    // Wood counts only when Stone is equal: 4 Stone and 100 Wood is cheaper than 5 Stone and no
    // Wood. Equal costs are not cheaper, so the offer considered first stays the best.
    static bool Cheaper(const ResourcesCost& a, const ResourcesCost& b) {
        return a.stone != b.stone ? a.stone < b.stone : a.wood < b.wood;
    }

    NewBuildingSlot* FreePlace() const {
        for (BuildingSlot* slot : level_.GetComponentsInChildren<BuildingSlot>()) {
            if (slot->GetBuilding() != nullptr)
                continue;
            for (Transform* child : slot->transform().Children()) {
                auto* empty = child->gameObject().GetComponent<NewBuildingSlot>();
                // A child whose destruction was requested can still be listed under the slot, so
                // it must not be offered as a place.
                if (empty != nullptr && !child->gameObject().IsDestroyRequested())
                    return empty;
            }
        }
        return nullptr;
    }

    std::optional<Offer> CheapestOffer() const {
        std::optional<Offer> best;
        auto consider = [&best](const Offer& offer) {
            if (!best || Cheaper(offer.cost, best->cost))
                best = offer;
        };
        // One free place is enough, because the cost is looked up by building type and not by
        // place.
        if (NewBuildingSlot* place = FreePlace()) {
            for (const Enums::BuildingType type : settings_.buildable) {
                if (const auto cost = hub_.GetBuildingManager()->GetBuildingResourcesCost(type))
                    consider({*cost, place, type, nullptr, {}});
            }
        }
        // Starts at the largest int so that any real cost replaces it. If no building has a
        // fighting upgrade it stays there, and the limit below then hardly holds back training
        // speed.
        ResourcesCost cheapestFighting{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
        for (UpgradeableBuilding* building : hub_.UnitsBuildings().Buildings()) {
            for (const auto& [type, upgrade] : building->BuildingUpgrades()) {
                if (type == Enums::BuildingUpgradeType::SpawnSpeed)
                    continue;
                const ResourcesCost cost = upgrade->GetUpgradeCost();
                if (Cheaper(cost, cheapestFighting))
                    cheapestFighting = cost;
                consider({cost, nullptr, {}, building, type});
            }
        }
        // A second pass, because the cheapest fighting upgrade must be known across all buildings
        // first.
        for (UpgradeableBuilding* building : hub_.UnitsBuildings().Buildings()) {
            if (BuildingUpgrade* speed = building->GetUpgrade(Enums::BuildingUpgradeType::SpawnSpeed)) {
                const ResourcesCost cost = speed->GetUpgradeCost();
                // With the cheapest fighting upgrade at 20 Stone, a speed upgrade is considered up
                // to 10 Stone but not at 11.
                if (cost.stone * 2 <= cheapestFighting.stone)
                    consider({cost, nullptr, {}, building, Enums::BuildingUpgradeType::SpawnSpeed});
            }
        }
        return best;
    }

    // If the cheapest offer cannot be paid, nothing is bought, even when another offer with more
    // Stone but less Wood would fit the wallet. The player saves up instead.
    bool BuyCheapest() {
        const std::optional<Offer> offer = CheapestOffer();
        if (!offer || !hub_.CanUpgradeBuilding(offer->cost.wood, offer->cost.stone))
            return false;
        if (offer->place != nullptr) {
            if (offer->place->Build(offer->buildType) == nullptr)
                return false;
            ++builds_;
            return true;
        }
        // Success is read from the level itself. An unchanged level returns false, which also
        // keeps the loop in PlayOneSecond from repeating a refused upgrade forever.
        const int before = offer->building->GetBuildingUpgradeLevel(offer->upgradeType);
        offer->building->UpgradeBuildingStat(offer->upgradeType);
        if (offer->building->GetBuildingUpgradeLevel(offer->upgradeType) == before)
            return false;
        ++upgrades_;
        return true;
    }

    GlobalControl& hub_;
    GameObject& level_;
    Settings settings_;
    float tapCredit_ = 0.0f;
    int builds_ = 0;
    int upgrades_ = 0;
};

}  // namespace orc::game::testing
