#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/PlatformServices.h"
#include "game/core/Enums.h"

namespace orc::game {

// Named events for the hosted analytics service. Fire and forget: nothing is read back, nothing is
// retried, and no game logic depends on them.
class AnalyticsEventsManager {
public:
    // One entry of an event's parameter map: a whole number, a text or an enumeration value.
    using EventValue = std::variant<int, std::int64_t, std::string, Enums::BuildingType, Enums::UnitNames>;
    using EventData = std::vector<std::pair<std::string, EventValue>>;

    static void SendAnalyticsEvent(std::string_view eventName);
    static void SendAnalyticsEvent(std::string_view eventName, const EventData& eventData);
    // Whole numbers become integer parameters; anything else a text parameter holding the value's
    // text (an enumeration value its member name), in the map's order.
    static AnalyticsParameters ConvertDictionaryDataToParameters(const EventData& eventData);

    // "button_clicked" with the text parameter click_action.
    static void SendButtonClickedEvent(std::string_view clickAction);
    // "level_advanced" with the integer parameter level_number (the index of the level just won).
    static void SendLevelAdvancedEvent(int level);
    static void SendUnitUpgradedEvent(Enums::UnitNames unit);
    static void SendGameRatedEvent();
    static void Send1stTutorialStepCompletedEvent();
    static void Send2stTutorialStepCompletedEvent();
    static void Send3stTutorialStepCompletedEvent();
    static void SendQuarryClickedEvent();
    static void SendSawmillClickedEvent();
    static void SendStrengthUpgradedEvent(Enums::BuildingType buildingType);
    static void SendStrengthUpgradedForAdEvent(Enums::BuildingType buildingType);
    static void SendHealthUpgradedEvent(Enums::BuildingType buildingType);
    static void SendHealthUpgradedForAdEvent(Enums::BuildingType buildingType);
    static void SendSpawnTimeUpgradedEvent(Enums::BuildingType buildingType);
    static void SendSpawnTimeUpgradedForAdEvent(Enums::BuildingType buildingType);
    static void SendGoldGenerationAmountUpgradedEvent(Enums::BuildingType buildingType);
    static void SendGoldGenerationAmountUpgradedForAdEvent(Enums::BuildingType buildingType);
    static void SendGoldGenerationTimeUpgradedEvent(Enums::BuildingType buildingType);
    static void SendGoldGenerationTimeUpgradedForAdEvent(Enums::BuildingType buildingType);
};

}  // namespace orc::game
