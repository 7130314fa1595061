#pragma once

#include <string>
#include <string_view>

#include "engine/platform/PlatformServices.h"

namespace orc::game {

// Named events for the hosted analytics service. Fire and forget: nothing is read back.
// Only the events the game core sends so far are here.
class AnalyticsEventsManager {
public:
    static void SendAnalyticsEvent(std::string_view eventName);
    static void SendAnalyticsEvent(std::string_view eventName, const AnalyticsParameters& parameters);

    // "button_clicked" with the text parameter click_action.
    static void SendButtonClickedEvent(std::string_view clickAction);
    // "level_advanced" with the integer parameter level_number (the index of the level just won).
    static void SendLevelAdvancedEvent(int level);
};

}  // namespace orc::game
