#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orc {

// A control that runs its listeners when tapped (down and up on it) while it is shown and
// interactable. A button that is not interactable still catches the tap, so it never reaches
// what lies behind it.
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<>& OnClick() { return onClick_; }

    // Presses the button as a player would: only when shown and interactable. True if the
    // listeners ran. For scripts, the autoplay bot and tests.
    bool Press();

    void OnPointerClick(const PointerEventData& data) override;

private:
    UiEvent<> onClick_;
};

}  // namespace orc
