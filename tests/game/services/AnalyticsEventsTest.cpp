/*
 * Pins the names, parameters and order of the analytics events, and the way typed values turn into
 * event parameters. SetUp installs a recorder that fills `events`, so a test can read what a Send
 * call did right after it, without running frames. The conversion is checked directly first and
 * then through the senders for buildings, levels and units.
 */
#include "game/services/AnalyticsEventsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/buildings/BuildingUpgradeEvents.h"
#include "tests/game/core/GameSceneTestSupport.h"

namespace orc::game {
namespace {

using testing::RecordedEvent;
using testing::RecordingAnalytics;

// TearDown takes the recorder out of the platform while `events`, which it fills, still exists.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Install(std::make_unique<RecordingAnalytics>(events)); }
    void TearDown() override { Platform::ResetToOffline(); }
    std::vector<RecordedEvent> events;
};

TEST_F(AnalyticsEventsTest, WholeNumbersBecomeIntegerParametersAndEverythingElseItsText) {
    // The int 0 and the 64-bit value both end up as 64-bit integers; five billion would not fit
    // into 32 bits. Enum values are sent as their names, and text passes unchanged.
    const AnalyticsParameters converted = AnalyticsEventsManager::ConvertDictionaryDataToParameters({
        {"level_number", 0},
        {"big", std::int64_t{5'000'000'000}},
        {"building_type", Enums::BuildingType::Archery},
        {"unit", Enums::UnitNames::Knight},
        {"click_action", std::string("show_shop")},
    });
    // The types are spelled out because a parameter keeps its kind: an integer 0 is not equal to
    // the text "0".
    EXPECT_EQ(converted, (AnalyticsParameters{{"level_number", std::int64_t{0}},
                                              {"big", std::int64_t{5'000'000'000}},
                                              {"building_type", std::string("Archery")},
                                              {"unit", std::string("Knight")},
                                              {"click_action", std::string("show_shop")}}));
}

TEST_F(AnalyticsEventsTest, AnUpgradeSendsItsOwnEventWithTheBuildingTypeThenTheClick) {
    BuildingUpgradeEvents::SendBuildingUpgradedEvent(Enums::BuildingUpgradeType::Health,
                                                     Enums::BuildingType::Archery, false);
    // Stops the test here if an event is missing, since the lines below index into the list.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "health_upgraded");
    EXPECT_EQ(events[0].parameters, (AnalyticsParameters{{"building_type", std::string("Archery")}}));
    // The click follows the specific event; the order is part of what is checked.
    EXPECT_EQ(events[1].name, "button_clicked");
    EXPECT_EQ(events[1].parameters, (AnalyticsParameters{{"click_action", std::string("upgrade_building")}}));

    // Holds just the name of the first event. The click's text follows from `forAd` and is worked
    // out in the loop.
    struct Case {
        Enums::BuildingUpgradeType type;
        bool forAd;
        const char* name;
    };
    using U = Enums::BuildingUpgradeType;
    // Nine rows, and with the Health upgrade above each of the five types is covered both with and
    // without an advertisement. Names do not simply repeat the enum: SpawnSpeed is sent as
    // "spawn_time" and GoldPerTick as "gold_generation_amount". An advertisement adds "_for_ad".
    const Case cases[] = {
        {U::Strength, false, "strength_upgraded"},
        {U::Strength, true, "strength_upgraded_for_ad"},
        {U::Health, true, "health_upgraded_for_ad"},
        {U::SpawnSpeed, false, "spawn_time_upgraded"},
        {U::SpawnSpeed, true, "spawn_time_upgraded_for_ad"},
        {U::GoldPerTick, false, "gold_generation_amount_upgraded"},
        {U::GoldPerTick, true, "gold_generation_amount_upgraded_for_ad"},
        {U::GenerateTime, false, "gold_generation_time_upgraded"},
        {U::GenerateTime, true, "gold_generation_time_upgraded_for_ad"},
    };
    for (const Case& c : cases) {
        // Each row reads its events at 0 and 1, so those of the last row must go.
        events.clear();
        BuildingUpgradeEvents::SendBuildingUpgradedEvent(c.type, Enums::BuildingType::Farm, c.forAd);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].name, c.name);
        EXPECT_EQ(events[0].parameters, (AnalyticsParameters{{"building_type", std::string("Farm")}}));
        // The click changes with the advertisement as well, so the two ways to upgrade can be told
        // apart in either event.
        EXPECT_EQ(events[1].parameters,
                  (AnalyticsParameters{{"click_action", std::string(c.forAd ? "upgrade_building_for_ad"
                                                                            : "upgrade_building")}}));
    }
}

TEST_F(AnalyticsEventsTest, TheEventsWithoutParametersAndTheUnitUpgrade) {
    // Level 0 is used because it could be mistaken for no value; it must still arrive as a
    // parameter.
    AnalyticsEventsManager::SendLevelAdvancedEvent(0);
    AnalyticsEventsManager::SendUnitUpgradedEvent(Enums::UnitNames::Archer);
    AnalyticsEventsManager::SendGameRatedEvent();
    AnalyticsEventsManager::Send1stTutorialStepCompletedEvent();
    AnalyticsEventsManager::Send2stTutorialStepCompletedEvent();
    AnalyticsEventsManager::Send3stTutorialStepCompletedEvent();
    AnalyticsEventsManager::SendQuarryClickedEvent();
    AnalyticsEventsManager::SendSawmillClickedEvent();
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event.name);
    // Compares the whole list, so an extra event fails as surely as a missing one. Unlike a
    // building upgrade, the unit upgrade sends no click after it.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "level_advanced", "unit_upgraded", "game_rated", "tutorial_first_level_selected",
                         "tutorial_empty_building_slot_clicked", "tutorial_sawmill_or_quarry_clicked",
                         "quarry_clicked", "sawmill_clicked"}));
    EXPECT_EQ(events[0].parameters, (AnalyticsParameters{{"level_number", std::int64_t{0}}}));
    EXPECT_EQ(events[1].parameters, (AnalyticsParameters{{"unit", std::string("Archer")}}));
    // The first two events carry a parameter, checked above; the six from index 2 on must carry
    // none.
    for (std::size_t i = 2; i < events.size(); ++i)
        EXPECT_TRUE(events[i].parameters.empty()) << events[i].name;
}

}  // namespace
}  // namespace orc::game
