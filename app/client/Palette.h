/*
 * Fixes the shared set of colours as compile-time constants, each made from red, green and blue on
 * a 0 to 255 scale. They are inline, so every source that includes them shares one definition, and
 * a changed value takes effect wherever the name is used. Where a base colour has Dark or Light
 * variants, Dark is lower and Light higher in all three channels, an order to keep when tuning one
 * of them.
 */
#pragma once

#include "engine/core/Math.h"

namespace orc::app::palette {

// The colours the models are painted with: muted, warm, readable from high above.
inline constexpr Color kGrass = Color::Rgb(104, 158, 72);
// About 18 below the base in red, 20 in green and 12 in blue, so the hue stays close while the
// brightness drops.
inline constexpr Color kGrassDark = Color::Rgb(86, 138, 60);
inline constexpr Color kGrassLight = Color::Rgb(122, 172, 84);
inline constexpr Color kDirt = Color::Rgb(164, 128, 86);
inline constexpr Color kDirtDark = Color::Rgb(138, 104, 68);
inline constexpr Color kMud = Color::Rgb(120, 96, 70);
inline constexpr Color kWater = Color::Rgb(70, 132, 196);
inline constexpr Color kSand = Color::Rgb(214, 196, 140);

inline constexpr Color kWood = Color::Rgb(138, 94, 56);
inline constexpr Color kWoodDark = Color::Rgb(98, 66, 40);
inline constexpr Color kWoodLight = Color::Rgb(176, 132, 84);
inline constexpr Color kPlank = Color::Rgb(196, 156, 104);
// Almost neutral: blue sits only 4 below red and green, which keeps the grey slightly warm.
inline constexpr Color kStone = Color::Rgb(150, 150, 146);
inline constexpr Color kStoneDark = Color::Rgb(112, 112, 110);
inline constexpr Color kStoneLight = Color::Rgb(190, 188, 180);
inline constexpr Color kPlaster = Color::Rgb(232, 220, 196);
inline constexpr Color kThatch = Color::Rgb(206, 172, 92);
inline constexpr Color kBarnRed = Color::Rgb(168, 58, 44);
inline constexpr Color kLeaf = Color::Rgb(62, 128, 58);
inline constexpr Color kLeafDark = Color::Rgb(44, 102, 50);
inline constexpr Color kPine = Color::Rgb(40, 96, 64);

inline constexpr Color kSkin = Color::Rgb(236, 190, 150);
inline constexpr Color kOrcSkin = Color::Rgb(104, 150, 64);
inline constexpr Color kOrcSkinDark = Color::Rgb(80, 122, 50);
inline constexpr Color kTusk = Color::Rgb(240, 234, 210);
inline constexpr Color kHair = Color::Rgb(92, 62, 38);
inline constexpr Color kCloth = Color::Rgb(88, 74, 62);
inline constexpr Color kLeather = Color::Rgb(120, 82, 50);
inline constexpr Color kBoot = Color::Rgb(64, 48, 36);
inline constexpr Color kSteel = Color::Rgb(186, 192, 200);
inline constexpr Color kIron = Color::Rgb(104, 108, 116);
inline constexpr Color kGold = Color::Rgb(236, 186, 48);
inline constexpr Color kGoldDark = Color::Rgb(190, 140, 30);
inline constexpr Color kCrystal = Color::Rgb(92, 196, 240);
// One channel is at the full 255 here, as in kHoly and kFire; the other colours stop at 240 or
// lower.
inline constexpr Color kMagic = Color::Rgb(170, 120, 255);
inline constexpr Color kHoly = Color::Rgb(255, 236, 150);
inline constexpr Color kWhiteRobe = Color::Rgb(236, 234, 226);
inline constexpr Color kHorse = Color::Rgb(140, 98, 64);
inline constexpr Color kHorseDark = Color::Rgb(96, 66, 44);
inline constexpr Color kWolf = Color::Rgb(112, 108, 104);
inline constexpr Color kFire = Color::Rgb(255, 150, 40);
inline constexpr Color kTentHide = Color::Rgb(150, 112, 74);
inline constexpr Color kBone = Color::Rgb(226, 218, 196);
inline constexpr Color kHay = Color::Rgb(222, 196, 96);
inline constexpr Color kTarget = Color::Rgb(222, 60, 48);

}  // namespace orc::app::palette
