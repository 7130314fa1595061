/*
 * Pins the exact price strings and building names that BuildingTexts produces.
 */
#include <gtest/gtest.h>

#include "game/ui/buildings/BuildingTexts.h"

namespace orc::game {
namespace {

// 1500 is shortened to 1.5k, but 1000 is written in full. An upgrade price puts its two resources
// on separate lines, while a sell price keeps them on one line, two spaces apart.
TEST(BuildingTexts, AmountsAreShortenedBehindTheirResourcePictures) {
    EXPECT_EQ(BuildingTexts::UpgradePriceText({1500, 999}),
              "<sprite name=\"Wood\"> 1.5k\n<sprite name=\"Stone\"> 999");
    EXPECT_EQ(BuildingTexts::SellPriceText(ResourcesCost{2500000, 1000}),
              "<sprite name=\"Wood\"> 2.5m  <sprite name=\"Stone\"> 1000");
    EXPECT_EQ(BuildingTexts::SellPriceText(std::nullopt), "");
    EXPECT_EQ(BuildingTexts::RowPriceText(Enums::ResourceType::Wood, 38400), "<sprite name=\"Wood\"> 38.4k");
    EXPECT_EQ(BuildingTexts::RowPriceText(Enums::ResourceType::Stone, 960), "<sprite name=\"Stone\"> 960");
    EXPECT_EQ(BuildingTexts::BuildingName(Enums::BuildingType::InfantryBarracks), "Infantry Barracks");
}

}  // namespace
}  // namespace orc::game
