#pragma once

#include "engine/core/Math.h"

namespace orc::game {

// Sizes and colours the game's interface is laid out with, in units of the 1080x1920 portrait
// reference layout (halved on a 540x960 screen, so 40 units show as 20 pixels).
struct InterfaceStyle {
    static constexpr float kTitleFontSize = 64;
    static constexpr float kBodyFontSize = 46;
    static constexpr float kButtonFontSize = 48;
    static constexpr float kCaptionFontSize = 36;
    static constexpr float kAmountFontSize = 44;

    static constexpr int kHudSortOrder = 0;
    static constexpr int kPopupsSortOrder = 100;

    static constexpr Color kDimmedBackground{0, 0, 0, 0.6f};
    static constexpr Color kBarBackground{0, 0, 0, 0.35f};
    // Panels over the world whose figures must read against snow, sand and battle alike.
    static constexpr Color kHudPanelColor{0.08f, 0.1f, 0.14f, 0.88f};
    static constexpr Color kPanelColor{0.16f, 0.13f, 0.1f, 1};
    static constexpr Color kTextColor{1, 1, 1, 1};
    static constexpr Color kHudButtonColor{0.12f, 0.16f, 0.24f, 0.85f};
    static constexpr Color kConfirmColor{0.2f, 0.55f, 0.25f, 1};
    static constexpr Color kDeclineColor{0.6f, 0.22f, 0.18f, 1};
    static constexpr Color kFinishColor{0.2f, 0.6f, 0.25f, 1};

    // Pictures of the interface set, by name.
    static constexpr const char* kPanelSprite = "UI/Panel";
    static constexpr const char* kButtonSprite = "UI/RoundedRect";
    static constexpr const char* kCloseSprite = "UI/Close";
    static constexpr const char* kExclamationSprite = "UI/Exclamation";
    static constexpr const char* kSettingsSprite = "UI/Settings";
    static constexpr const char* kShopSprite = "UI/Shop";
    static constexpr const char* kBetaSprite = "UI/Beta";
    static constexpr const char* kInventorySprite = "UI/Inventory";
    static constexpr const char* kCardsSprite = "UI/Cards";
    static constexpr const char* kCollectionsSprite = "UI/Collections";
    static constexpr const char* kTownSprite = "UI/Town";
    static constexpr const char* kFightSprite = "UI/Fight";
    static constexpr const char* kPlaySprite = "UI/Play";
};

}  // namespace orc::game
