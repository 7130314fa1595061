#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/progression/UnitCard.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// The parts of the unit window's upgrade panel: what the type's soldiers start with at this grade
// and what the next grade adds, the highest level, and the price.
struct UnitUpgradePanelParts {
    Ref<GameObject> panel;
    Ref<Text> healthText;
    Ref<Text> strengthText;
    Ref<Text> healthUpgradeText;
    Ref<Text> strengthUpgradeText;
    Ref<Text> maxLevelText;
    Ref<Text> maxLevelUpgradeText;
    Ref<Text> goldPriceText;
    Ref<ButtonWithText> upgradeUnitButton;
};

// The parts of the unit window's unlock panel: the type's base statistics and the price.
struct UnitUnlockPanelParts {
    Ref<GameObject> panel;
    Ref<Text> unlockUnitHealthText;
    Ref<Text> unlockUnitStrengthText;
    Ref<Text> unlockUnitPriceText;
    Ref<ButtonWithText> unlockUnitButton;
};

// The unit window, opened from a card: unlocks a locked unit type or raises an unlocked one's
// grade, paid in cards and gold.
class UnitInfoWindow : public WindowBehaviour<UnitInfoWindow> {
public:
    using WindowBehaviour<UnitInfoWindow>::ShowWindow;

    // The window of the scene, or absent when the scene has none.
    static UnitInfoWindow* FindInScene();

    void ShowWindow(const UnitCard& unitCard);
    void Refresh();
    // The unlock or the upgrade, when the player can pay for it.
    void UpgradeUnit();

    const UnitCard* ShownCard() const { return _unitCard; }
    const UnitUpgradePanelParts& UpgradePanel() const { return _upgradeUnitPanel; }
    const UnitUnlockPanelParts& UnlockPanel() const { return _unlockUnitPanel; }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetUpgradePanel(UnitUpgradePanelParts parts) { _upgradeUnitPanel = std::move(parts); }
    void SetUnlockPanel(UnitUnlockPanelParts parts) { _unlockUnitPanel = std::move(parts); }
    void SetAvatarImage(Image* image) { _avatarImage = image; }
    void SetUnitNameText(Text* label) { _unitNameText = label; }
    // The upgrade button's colour when the player can pay, or lacks gold.
    void SetUpgradeButtonColor(Color color) { _upgradeButtonColor = color; }

protected:
    void Awake() override;

private:
    void RefreshUpgradePanel(Enums::UnitNames unit);
    void RefreshUnlockPanel(Enums::UnitNames unit);

    UnitUpgradePanelParts _upgradeUnitPanel;
    UnitUnlockPanelParts _unlockUnitPanel;
    Ref<Image> _avatarImage;
    Ref<Text> _unitNameText;
    Color _upgradeButtonColor = Color::White();
    const UnitCard* _unitCard = nullptr;
    ScopedConnection _upgradeClicked;
    ScopedConnection _unlockClicked;
};

}  // namespace orc::game
