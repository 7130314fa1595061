#pragma once

#include <functional>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/core/fwd.h"
#include "engine/ui/Button.h"

namespace orc::game {

// The strip below the kingdom view: camera jumps to the town and to the front, the inventory,
// cards and collections windows, and the finish-level button, shown once every wave of the level
// is beaten. A marker on the cards button tells the player a card can be unlocked or upgraded.
class BottomBar : public Singleton<BottomBar> {
public:
    // Called when every wave of the level is defeated.
    void ShowFinishLevelButton();
    void RefreshCardsExclamationMark();

    // Whether any unit card can be unlocked or upgraded now; the unit cards answer unless set.
    void SetCardsToUnlockOrUpgradeCheck(std::function<bool()> check) {
        _hasCardToUnlockOrUpgrade = std::move(check);
    }

    // --- Authored parts, set before the bar wakes ---------------------------------------------
    void SetToBaseButton(Button* button) { _toBaseButton = button; }
    void SetToFightButton(Button* button) { _toFightButton = button; }
    void SetFinishLevelButton(Button* button) { _finishLevelButton = button; }
    void SetOpenInventoryButton(Button* button) { _openInventoryButton = button; }
    void SetOpenCardsWindowButton(Button* button) { _openCardsWindowButton = button; }
    void SetOpenCollectionsWindowButton(Button* button) { _openCollectionsWindow = button; }
    void SetCardsExclamationMark(GameObject* marker) { _cardsExclamationMark = marker; }
    Button* ToBaseButton() const { return _toBaseButton.Get(); }
    Button* ToFightButton() const { return _toFightButton.Get(); }
    Button* FinishLevelButton() const { return _finishLevelButton.Get(); }
    Button* OpenInventoryButton() const { return _openInventoryButton.Get(); }
    Button* OpenCardsWindowButton() const { return _openCardsWindowButton.Get(); }
    Button* OpenCollectionsWindowButton() const { return _openCollectionsWindow.Get(); }
    GameObject* CardsExclamationMark() const { return _cardsExclamationMark.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnToBasePressed();
    void OnToFightPressed();
    void OnOpenInventoryPressed();
    void OnOpenCardsWindowPressed();
    void OnOpenCollectionsWindowPressed();
    void OnFinishLevelPressed();

    Ref<Button> _toBaseButton;
    Ref<Button> _toFightButton;
    Ref<Button> _finishLevelButton;
    Ref<Button> _openInventoryButton;
    Ref<Button> _openCardsWindowButton;
    Ref<Button> _openCollectionsWindow;
    Ref<GameObject> _cardsExclamationMark;
    std::function<bool()> _hasCardToUnlockOrUpgrade;
    bool _finishLevelButtonWanted = false;
    ScopedConnection _cardAdded;
};

}  // namespace orc::game
