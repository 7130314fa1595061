/*
 * Turns things that happen in the game into named events for the platform's analytics service.
 * Each named sender fixes the event name and its parameter name and passes through
 * SendAnalyticsEvent; those about a building go through SendBuildingEvent first, so they share one
 * parameter name. Values travel as variants, and ToParameter picks the analytics type for each
 * while the list is converted. No state is kept between calls.
 */
#include "game/services/AnalyticsEventsManager.h"

namespace orc::game {

namespace {

// Visitor for one EventValue. std::visit must find a call for each alternative of the variant, so
// a type added there needs an overload here unless one of these already accepts it.
struct ToParameter {
    // Widened so that int and 64-bit values reach the service as the same parameter type.
    AnalyticsValue operator()(int value) const { return static_cast<std::int64_t>(value); }
    AnalyticsValue operator()(std::int64_t value) const { return value; }
    AnalyticsValue operator()(const std::string& value) const { return value; }
    // The member's name is what gets reported, so renaming an enumeration member also changes the
    // value seen in the reports.
    AnalyticsValue operator()(Enums::BuildingType value) const { return Enums::GetEnumName(value); }
    AnalyticsValue operator()(Enums::UnitNames value) const { return Enums::GetEnumName(value); }
};

void SendBuildingEvent(std::string_view eventName, Enums::BuildingType buildingType) {
    AnalyticsEventsManager::SendAnalyticsEvent(eventName, {{"building_type", buildingType}});
}

}  // namespace

void AnalyticsEventsManager::SendAnalyticsEvent(std::string_view eventName) {
    Platform::Analytics().LogEvent(std::string(eventName), {});
}

// The name is copied into a string, so the view passed in need not end in a null character.
void AnalyticsEventsManager::SendAnalyticsEvent(std::string_view eventName, const EventData& eventData) {
    Platform::Analytics().LogEvent(std::string(eventName), ConvertDictionaryDataToParameters(eventData));
}

// The data is a list of pairs, not a real map: nothing is sorted or merged, and a name given twice
// comes out twice. An empty list gives empty parameters, as in the overload that takes only a
// name.
AnalyticsParameters AnalyticsEventsManager::ConvertDictionaryDataToParameters(const EventData& eventData) {
    AnalyticsParameters parameters;
    parameters.reserve(eventData.size());
    for (const auto& [name, value] : eventData)
        parameters.emplace_back(name, std::visit(ToParameter{}, value));
    return parameters;
}

// The explicit string is needed: a string_view does not convert to any alternative of EventValue
// by itself.
void AnalyticsEventsManager::SendButtonClickedEvent(std::string_view clickAction) {
    SendAnalyticsEvent("button_clicked", {{"click_action", std::string(clickAction)}});
}

void AnalyticsEventsManager::SendLevelAdvancedEvent(int level) {
    SendAnalyticsEvent("level_advanced", {{"level_number", level}});
}

void AnalyticsEventsManager::SendUnitUpgradedEvent(Enums::UnitNames unit) {
    SendAnalyticsEvent("unit_upgraded", {{"unit", unit}});
}

void AnalyticsEventsManager::SendGameRatedEvent() {
    SendAnalyticsEvent("game_rated");
}

void AnalyticsEventsManager::Send1stTutorialStepCompletedEvent() {
    SendAnalyticsEvent("tutorial_first_level_selected");
}

void AnalyticsEventsManager::Send2stTutorialStepCompletedEvent() {
    SendAnalyticsEvent("tutorial_empty_building_slot_clicked");
}

void AnalyticsEventsManager::Send3stTutorialStepCompletedEvent() {
    SendAnalyticsEvent("tutorial_sawmill_or_quarry_clicked");
}

void AnalyticsEventsManager::SendQuarryClickedEvent() {
    SendAnalyticsEvent("quarry_clicked");
}

void AnalyticsEventsManager::SendSawmillClickedEvent() {
    SendAnalyticsEvent("sawmill_clicked");
}

void AnalyticsEventsManager::SendStrengthUpgradedEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("strength_upgraded", buildingType);
}

// Only the suffixed event is sent here; the plain one is not sent along with it.
void AnalyticsEventsManager::SendStrengthUpgradedForAdEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("strength_upgraded_for_ad", buildingType);
}

void AnalyticsEventsManager::SendHealthUpgradedEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("health_upgraded", buildingType);
}

void AnalyticsEventsManager::SendHealthUpgradedForAdEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("health_upgraded_for_ad", buildingType);
}

void AnalyticsEventsManager::SendSpawnTimeUpgradedEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("spawn_time_upgraded", buildingType);
}

void AnalyticsEventsManager::SendSpawnTimeUpgradedForAdEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("spawn_time_upgraded_for_ad", buildingType);
}

void AnalyticsEventsManager::SendGoldGenerationAmountUpgradedEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("gold_generation_amount_upgraded", buildingType);
}

void AnalyticsEventsManager::SendGoldGenerationAmountUpgradedForAdEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("gold_generation_amount_upgraded_for_ad", buildingType);
}

void AnalyticsEventsManager::SendGoldGenerationTimeUpgradedEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("gold_generation_time_upgraded", buildingType);
}

void AnalyticsEventsManager::SendGoldGenerationTimeUpgradedForAdEvent(Enums::BuildingType buildingType) {
    SendBuildingEvent("gold_generation_time_upgraded_for_ad", buildingType);
}

}  // namespace orc::game
