/*
 * Switches a list of objects off when cinematics start and on again when they stop.
 */
#include "game/ui/HideUI.h"

#include "game/core/EventStream.h"

namespace orc::game {

void HideUI::Awake() {
    _cinematicsStarted = EventStream::AddListener(Enums::EventTypes::CinematicsStarted, this, &HideUI::Hide);
    _cinematicsStopped = EventStream::AddListener(Enums::EventTypes::CinematicsStopped, this, &HideUI::Show);
}

void HideUI::OnDestroy() {
    _cinematicsStarted.Disconnect();
    _cinematicsStopped.Disconnect();
}

void HideUI::Hide() {
    SetItemsActive(false);
}

void HideUI::Show() {
    SetItemsActive(true);
}

void HideUI::SetItemsActive(bool active) {
    // Objects that are gone are skipped. Earlier states are not remembered, so Show also activates
    // an item that was already inactive before Hide.
    for (const auto& item : itemsToHide) {
        if (GameObject* object = item.Get())
            object->SetActive(active);
    }
}

}  // namespace orc::game
