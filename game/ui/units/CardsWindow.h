#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/core/Enums.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

class UnitCardDisplay;

// The cards window: sixteen slots, filled from the first with the cards of the unit types the
// player has seen (highest type first), the rest shown empty. Slots are made from the card
// template the first time and reused. It follows every unlock and upgrade while it is open.
class CardsWindow : public WindowBehaviour<CardsWindow> {
public:
    using WindowBehaviour<CardsWindow>::ShowWindow;

    // The window of the scene, or absent when the scene has none.
    static CardsWindow* FindInScene();

    void ShowWindow() override;
    // Opens the window with the card of `currentActiveUnit` pulsing.
    void ShowWindow(Enums::UnitNames currentActiveUnit);

    const std::vector<Ref<UnitCardDisplay>>& CardDisplays() const { return _cardDisplays; }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetCardTemplate(TemplateRef cardTemplate) { _cardTemplate = std::move(cardTemplate); }
    // Where the slots are made (a GridLayout there arranges them).
    void SetCardsParent(GameObject* parent) { _cardsParent = parent; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshCards();
    void OnCardsUpdated();
    UnitCardDisplay* MakeDisplay();

    TemplateRef _cardTemplate;
    Ref<GameObject> _cardsParent;
    std::vector<Ref<UnitCardDisplay>> _cardDisplays;
    ScopedConnection _cardsUpdated;
};

}  // namespace orc::game
