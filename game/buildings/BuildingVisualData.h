#pragma once

#include <string>

namespace orc::game {

// What the build window shows of one buildable type, and how many of it stand in the level.
struct BuildingVisualData {
    int buildingAmountTracker = 0;
    // The building's object template and picture, as authored in the data catalogue.
    std::string templateName;
    std::string icon;

    void IncreaseBuildingsAmount() { ++buildingAmountTracker; }
    void ResetAmountTracking() { buildingAmountTracker = 0; }
};

}  // namespace orc::game
