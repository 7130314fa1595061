#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/Enums.h"
#include "game/items/ItemUpgrading.h"
#include "game/items/SelectItemSlotUI.h"
#include "game/ui/ButtonWithText.h"
#include "game/ui/WindowBehaviour.h"

namespace orc::game {

// The upgrade window: four places (the item, an upgrade scroll, an optional modifier and an
// optional stone) and the upgrade button, pressable once the item and the scroll are chosen.
// Every opening and every attempt starts again from four empty places. Below the places it tells
// the chosen item, the chance of the attempt and whether a failure would destroy the item.
class UpgradeItemWindow : public WindowBehaviour<UpgradeItemWindow> {
public:
    using WindowBehaviour<UpgradeItemWindow>::CloseWindow;

    static constexpr const char* kChooseItemText = "Choose an item to upgrade";
    static constexpr const char* kRiskText = "Without a stone a failure destroys the item";
    static constexpr const char* kConfirmText = "Confirm";
    static constexpr const char* kDeclineText = "Cancel";

    // The window of the scene, or absent when the scene has none.
    static UpgradeItemWindow* FindInScene();

    void ShowWindow() override;
    // Closes, then has the inventory window show what the attempts changed.
    void CloseWindow() override;

    void RefreshUpgradeButton();
    // One attempt with what the places hold; then the result popup and four empty places.
    void UpgradeItem();
    void ShowResultPopup(bool upgradeResult);
    void ClearAllSlots();

    SelectItemSlotUI* Slot(Enums::UpgradeSlotType type) const;
    // What the last attempt made of the item, for the bot and the tests.
    ItemUpgrading::Result LastResult() const { return _lastResult; }

    // Runs every time the window closes after it was open, after the inventory's refresh.
    void SetOnWindowClosed(std::function<void()> action) { _onWindowClosed = std::move(action); }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetUpgradeButton(ButtonWithText* button) { _upgradeButton = button; }
    void SetUpgradeItemSlot(Enums::UpgradeSlotType type, SelectItemSlotUI* slot) {
        _upgradeItemSlots[type] = slot;
    }
    // Optional: the chosen item's name and level, the chance line and the risk warning.
    void SetItemNameText(Text* label) { _itemNameText = label; }
    void SetChanceText(Text* label) { _chanceText = label; }
    void SetRiskText(Text* label) { _riskText = label; }
    ButtonWithText* UpgradeButton() const { return _upgradeButton.Get(); }
    Text* ItemNameText() const { return _itemNameText.Get(); }
    Text* ChanceText() const { return _chanceText.Get(); }
    Text* RiskText() const { return _riskText.Get(); }

    // "Chance of success: 85%".
    static std::string ChanceLine(float chance);

protected:
    void Awake() override;

private:
    void RefreshDescription();

    Ref<ButtonWithText> _upgradeButton;
    std::map<Enums::UpgradeSlotType, Ref<SelectItemSlotUI>> _upgradeItemSlots;
    Ref<Text> _itemNameText;
    Ref<Text> _chanceText;
    Ref<Text> _riskText;
    std::vector<ScopedConnection> _slotConnections;
    ScopedConnection _upgradeClicked;
    std::function<void()> _onWindowClosed;
    ItemUpgrading::Result _lastResult = ItemUpgrading::Result::Refused;
};

}  // namespace orc::game
