#include "game/services/AnalyticsEventsManager.h"

#include <cstdint>

namespace orc::game {

void AnalyticsEventsManager::SendAnalyticsEvent(std::string_view eventName) {
    Platform::Analytics().LogEvent(std::string(eventName), {});
}

void AnalyticsEventsManager::SendAnalyticsEvent(std::string_view eventName,
                                                const AnalyticsParameters& parameters) {
    Platform::Analytics().LogEvent(std::string(eventName), parameters);
}

void AnalyticsEventsManager::SendButtonClickedEvent(std::string_view clickAction) {
    SendAnalyticsEvent("button_clicked", {{"click_action", std::string(clickAction)}});
}

void AnalyticsEventsManager::SendLevelAdvancedEvent(int level) {
    SendAnalyticsEvent("level_advanced", {{"level_number", static_cast<std::int64_t>(level)}});
}

}  // namespace orc::game
