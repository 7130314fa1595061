/*
 * Maps an upgrade type and the advertisement flag to analytics, once as an event name and once as
 * the sender function to call. The two switches are separate, so a new upgrade type has to be
 * added to both. EventName only answers with text and sends nothing; SendBuildingUpgradedEvent
 * does the reporting and does not consult EventName.
 */
#include "game/ui/buildings/BuildingUpgradeEvents.h"

#include <string>

#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

// The views point at string literals, which live as long as the program, so callers may keep them.
std::string_view BuildingUpgradeEvents::EventName(Enums::BuildingUpgradeType upgradeType, bool upgradeForAd) {
    switch (upgradeType) {
        case Enums::BuildingUpgradeType::Strength:
            return upgradeForAd ? "strength_upgraded_for_ad" : "strength_upgraded";
        case Enums::BuildingUpgradeType::Health:
            return upgradeForAd ? "health_upgraded_for_ad" : "health_upgraded";
        case Enums::BuildingUpgradeType::SpawnSpeed:
            return upgradeForAd ? "spawn_time_upgraded_for_ad" : "spawn_time_upgraded";
        case Enums::BuildingUpgradeType::GoldPerTick:
            return upgradeForAd ? "gold_generation_amount_upgraded_for_ad"
                                : "gold_generation_amount_upgraded";
        case Enums::BuildingUpgradeType::GenerateTime:
            return upgradeForAd ? "gold_generation_time_upgraded_for_ad" : "gold_generation_time_upgraded";
    }
    // Reached only by a value that matches none of the cases; the caller then gets an empty view.
    return {};
}

void BuildingUpgradeEvents::SendBuildingUpgradedEvent(Enums::BuildingUpgradeType upgradeType,
                                                      Enums::BuildingType buildingType, bool upgradeForAd) {
    using Sender = void (*)(Enums::BuildingType);
    using A = AnalyticsEventsManager;
    // Stays null when no case matches, which the check before the call relies on. The switch has
    // no default, so compilers that check enum switches can report a missing case.
    Sender send = nullptr;
    switch (upgradeType) {
        case Enums::BuildingUpgradeType::Strength:
            send = upgradeForAd ? &A::SendStrengthUpgradedForAdEvent : &A::SendStrengthUpgradedEvent;
            break;
        case Enums::BuildingUpgradeType::Health:
            send = upgradeForAd ? &A::SendHealthUpgradedForAdEvent : &A::SendHealthUpgradedEvent;
            break;
        case Enums::BuildingUpgradeType::SpawnSpeed:
            send = upgradeForAd ? &A::SendSpawnTimeUpgradedForAdEvent : &A::SendSpawnTimeUpgradedEvent;
            break;
        case Enums::BuildingUpgradeType::GoldPerTick:
            send = upgradeForAd ? &A::SendGoldGenerationAmountUpgradedForAdEvent
                                : &A::SendGoldGenerationAmountUpgradedEvent;
            break;
        case Enums::BuildingUpgradeType::GenerateTime:
            send = upgradeForAd ? &A::SendGoldGenerationTimeUpgradedForAdEvent
                                : &A::SendGoldGenerationTimeUpgradedEvent;
            break;
    }
    if (send != nullptr)
        send(buildingType);
    // Sent whether or not a sender was found. For example, Health paid by an advertisement calls
    // SendHealthUpgradedForAdEvent with the building type, then reports the click as
    // "upgrade_building_for_ad".
    A::SendButtonClickedEvent(upgradeForAd ? "upgrade_building_for_ad" : "upgrade_building");
}

}  // namespace orc::game
