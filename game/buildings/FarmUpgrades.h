#pragma once

#include "game/buildings/BuildingUpgrade.h"

namespace orc::game {

// Gold per payment: (base + level) x (1 + percentage / 100 x level).
class GoldPerTickUpgrade : public BuildingUpgrade {
public:
    GoldPerTickUpgrade(Enums::BuildingType buildingType, float baseGenerationAmount)
        : BuildingUpgrade(Enums::BuildingUpgradeType::GoldPerTick, buildingType, nullptr),
          _baseGenerationAmount(baseGenerationAmount) {}
    float GetStatValue() const override;
    std::string GetStatValueDesc() const override;

private:
    float _baseGenerationAmount;
};

// Seconds between payments: base x (1 - percentage / 100 x level), ending at the last level whose
// interval is still a tenth of the base.
class GenerateTimeUpgrade : public BuildingUpgrade {
public:
    GenerateTimeUpgrade(Enums::BuildingType buildingType, float baseGenerationTime)
        : BuildingUpgrade(Enums::BuildingUpgradeType::GenerateTime, buildingType, nullptr),
          _baseGenerationTime(baseGenerationTime) {}
    std::optional<int> MaxLevel() const override { return LastLevelAboveShortestShare(); }
    float GetStatValue() const override;
    std::string GetStatValueDesc() const override;

private:
    float _baseGenerationTime;
};

}  // namespace orc::game
