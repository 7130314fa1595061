/*
 * Fills a fixed number of card slots from UnitManager. Both ways of opening, and the CardsUpdated
 * event while the window is open, run RefreshCards, which hides the slots, makes missing ones from
 * the template and hands each a card or null. Slots are kept between refreshes in _cardDisplays,
 * and the listener lives from Awake to OnDestroy.
 */
#include "game/ui/units/CardsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutGroups.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/progression/UnitManager.h"
#include "game/ui/buildings/SceneWindow.h"
#include "game/ui/units/UnitCardDisplay.h"

namespace orc::game {

CardsWindow* CardsWindow::FindInScene() {
    const World* world = World::Current();
    return world == nullptr ? nullptr : FindSceneWindow<CardsWindow>(*world);
}

void CardsWindow::Awake() {
    WindowBehaviour<CardsWindow>::Awake();
    if (!IsTheInstance())
        return;
    _cardsUpdated =
        EventStream::AddListener(Enums::EventTypes::CardsUpdated, this, &CardsWindow::OnCardsUpdated);
}

void CardsWindow::OnDestroy() {
    _cardsUpdated.Disconnect();
    WindowBehaviour<CardsWindow>::OnDestroy();
}

void CardsWindow::OnCardsUpdated() {
    // An unlock made elsewhere (the bot, a developer command) does not pop the window open.
    if (IsOpen())
        RefreshCards();
}

void CardsWindow::ShowWindow() {
    WindowBehaviour<CardsWindow>::ShowWindow();
    RefreshCards();
}

void CardsWindow::ShowWindow(Enums::UnitNames currentActiveUnit) {
    // The pulse must start after this call, since its refresh hides the slots and that stops any
    // pulse; a later CardsUpdated refresh ends it the same way.
    ShowWindow();
    for (const auto& display : _cardDisplays) {
        if (UnitCardDisplay* shown = display.Get();
            shown != nullptr && shown->IsCurrentUnitCard(currentActiveUnit))
            shown->PlayPulsAnimation();
    }
}

void CardsWindow::RefreshCards() {
    for (const auto& display : _cardDisplays) {
        if (UnitCardDisplay* shown = display.Get())
            shown->HideCard();
    }
    const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr;
    const std::vector<const UnitCard*> visible =
        cards == nullptr ? std::vector<const UnitCard*>{} : cards->GetCardsForVisibleUnits();
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(Constants::MAX_UNIT_CARDS_COUNT); ++slot) {
        // Covers both a slot not made yet and one whose display is gone; the latter is replaced in
        // place so positions hold. If the template yields no display, filling stops and the slots
        // after it stay hidden.
        if (slot >= _cardDisplays.size() || !_cardDisplays[slot]) {
            UnitCardDisplay* made = MakeDisplay();
            if (made == nullptr)
                break;
            if (slot < _cardDisplays.size())
                _cardDisplays[slot] = made;
            else
                _cardDisplays.emplace_back(made);
        }
        // With 5 visible cards, slots 0 to 4 get them and the rest get null, which shows them
        // empty; cards past MAX_UNIT_CARDS_COUNT have no slot.
        _cardDisplays[slot]->SetUnitCard(slot < visible.size() ? visible[slot] : nullptr);
    }
    if (GameObject* parent = _cardsParent.Get()) {
        if (auto* grid = parent->GetComponent<GridLayout>())
            grid->Rebuild();
    }
}

UnitCardDisplay* CardsWindow::MakeDisplay() {
    GameObject* parent = _cardsParent.Get();
    GameObject* object = world().templates().Instantiate(
        _cardTemplate, parent == nullptr ? &transform() : &parent->transform());
    return object == nullptr ? nullptr : object->GetComponent<UnitCardDisplay>();
}

}  // namespace orc::game
