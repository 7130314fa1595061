/*
 * Formats amounts of resources for labels; prices and refunds go through Priced, so a change to
 * the picture, the blank or the number format belongs there.
 */
#include "game/ui/buildings/BuildingTexts.h"

#include "game/core/Sprites.h"
#include "game/core/UnitConverter.h"

namespace orc::game {

namespace {

std::string Priced(Enums::ResourceType resource, float amount) {
    return std::string(Sprites::GetResourceSprite(resource)) + " " +
           UnitConverter::ConvertUnitsToReadable(amount);
}

}  // namespace

std::string BuildingTexts::RowPriceText(Enums::ResourceType resource, float amount) {
    return Priced(resource, amount);
}

std::string BuildingTexts::UpgradePriceText(const ResourcesCost& cost) {
    // Both lines are written even when one cost is 0, so the text keeps its two lines.
    return Priced(Enums::ResourceType::Wood, static_cast<float>(cost.wood)) + "\n" +
           Priced(Enums::ResourceType::Stone, static_cast<float>(cost.stone));
}

std::string BuildingTexts::SellPriceText(const std::optional<ResourcesCost>& refund) {
    // Tests for an absent refund, not a zero one: a refund of 0 wood and 0 stone still prints both
    // amounts.
    if (!refund)
        return {};
    return Priced(Enums::ResourceType::Wood, static_cast<float>(refund->wood)) + "  " +
           Priced(Enums::ResourceType::Stone, static_cast<float>(refund->stone));
}

std::string BuildingTexts::BuildingName(Enums::BuildingType buildingType) {
    return Enums::GetPrettyEnumName(buildingType);
}

}  // namespace orc::game
