/*
 * Pins the exact texts players see, the icon tags, some resource paths and the frame rate asked
 * for at scene start, so that a change of wording, spacing or number format shows up as a failure.
 * The tests call static helpers and share no state, so they can run in any order. Enum numbers
 * with no enumerator behind them are cast in to fix the fallback, which is an empty string.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameTexts.h"
#include "game/core/ResourcesPath.h"
#include "game/core/Sprites.h"
#include "game/core/StartupSettings.h"

namespace orc::game {
namespace {

TEST(GameTextsTest, ComposedMessagesAreExact) {
    EXPECT_EQ(GameTexts::GetUnitMaxLevelReachedText(3),
              "Your unit reached max level. Upgrade card to level 3.");
    EXPECT_EQ(GameTexts::GetNewItemReceivedPopupBodyText("Short Bow", 4), "You received Short Bow (+4)!");
    EXPECT_EQ(GameTexts::GetNewUnitCardReceivedPopupBodyText(Enums::UnitNames::Priest),
              "You received Priest card!");
    EXPECT_EQ(GameTexts::GetLevelText(12), "Level 12");
    EXPECT_EQ(
        GameTexts::GetSellBuildingPopupBodyText(37.0f, 7.0f),
        "Do you really want to demolish this building? You will receive 37 <sprite name=\"Wood\"> and 7 "
        "<sprite name=\"Stone\"> back.");
    // Thousands are shortened to one decimal and a k: 19200 gives 19.2k and 3840 gives 3.8k, while
    // 37 and 7 above are printed whole, without decimals.
    EXPECT_EQ(GameTexts::GetSellBuildingPopupBodyText(19200.0f, 3840.0f),
              "Do you really want to demolish this building? You will receive 19.2k <sprite name=\"Wood\"> "
              "and 3.8k "
              "<sprite name=\"Stone\"> back.");
}

TEST(GameTextsTest, UpgradeNamesUseTheirOwnWording) {
    using Upgrade = Enums::BuildingUpgradeType;
    // The wording cannot be derived from the enumerator: GenerateTime reads "Speed".
    const std::pair<Upgrade, const char*> names[] = {
        {Upgrade::Strength, "Strength"},      {Upgrade::Health, "Health"},
        {Upgrade::SpawnSpeed, "Spawn Speed"}, {Upgrade::GoldPerTick, "Gold per tick"},
        {Upgrade::GenerateTime, "Speed"},     {static_cast<Upgrade>(99), ""},
    };
    for (const auto& [upgrade, name] : names)
        EXPECT_EQ(GameTexts::GetBuildingUpgradeName(upgrade), name);
}

TEST(GameTextsTest, IconTagsAndResourcePaths) {
    EXPECT_EQ(Sprites::GetResourceSprite(Enums::ResourceType::Gold), "<sprite name=\"Gold\">");
    EXPECT_EQ(Sprites::GetResourceSprite(Enums::ResourceType::Crystals), "<sprite name=\"Crystals\">");
    EXPECT_EQ(Sprites::GetResourceSprite(Enums::ResourceType::Wood), "<sprite name=\"Wood\">");
    EXPECT_EQ(Sprites::GetResourceSprite(Enums::ResourceType::Stone), "<sprite name=\"Stone\">");
    EXPECT_EQ(Sprites::GetResourceSprite(static_cast<Enums::ResourceType>(9)), "");
    EXPECT_EQ(ResourcesPath::EFFECT_TEMPLATE("Heal"), "Effects/Heal");
    EXPECT_EQ(ResourcesPath::ARROW_EFFECT_TEMPLATE, "Effects/Arrow");
    EXPECT_EQ(ResourcesPath::MOB_DROP_TEMPLATE, "Misc/MobDrop");

    int frameRate = 0;
    // The setter has to be called before OnSceneStart returns, because frameRate is captured by
    // reference and compared on the next line.
    StartupSettings::OnSceneStart([&](int rate) { frameRate = rate; });
    EXPECT_EQ(frameRate, 60);
}

}  // namespace
}  // namespace orc::game
