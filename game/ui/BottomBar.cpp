/*
 * Connects the strip's buttons to camera jumps and windows, and keeps the finish-level button and
 * the cards marker up to date. Start registers the handlers, so the buttons have to be set before
 * it runs. Handlers look up their camera rig or window at the moment of the press and skip that
 * part when none is found. Whether the finish-level button should show is held in a flag as well
 * as on the button, because Start applies the flag. The marker is worked out again at Start and on
 * a CardAdded event.
 */
#include "game/ui/BottomBar.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/camera/CameraController.h"
#include "game/camera/CameraJumpScript.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/EventStream.h"
#include "game/core/GlobalControl.h"
#include "game/progression/UnitManager.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/VictoryScreen.h"
#include "game/ui/items/CollectionsWindow.h"
#include "game/ui/items/InventoryWindow.h"
#include "game/ui/units/CardsWindow.h"

namespace orc::game {

namespace {

// An unset button is skipped, so a bar that was given just some of its buttons still starts.
void Register(const Ref<Button>& button, std::function<void()> action) {
    if (Button* target = button.Get())
        ButtonExtensions::RegisterButton(*target, std::move(action));
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* target = button.Get())
        target->gameObject().SetActive(shown);
}

}  // namespace

void BottomBar::Awake() {
    Singleton<BottomBar>::Awake();
    // A bar that is not the instance stops here, before it subscribes to CardAdded.
    if (!IsTheInstance())
        return;
    _cardAdded =
        EventStream::AddListener(Enums::EventTypes::CardAdded, this, &BottomBar::RefreshCardsExclamationMark);
}

void BottomBar::Start() {
    Register(_toBaseButton, [this] { OnToBasePressed(); });
    Register(_toFightButton, [this] { OnToFightPressed(); });
    Register(_finishLevelButton, [this] { OnFinishLevelPressed(); });
    Register(_openInventoryButton, [this] { OnOpenInventoryPressed(); });
    Register(_openCardsWindowButton, [this] { OnOpenCardsWindowPressed(); });
    Register(_openCollectionsWindow, [this] { OnOpenCollectionsWindowPressed(); });
    // The bar may start late (hidden during an intro flight); a level already won keeps its button.
    SetShown(_finishLevelButton, _finishLevelButtonWanted);
    RefreshCardsExclamationMark();
}

void BottomBar::OnDestroy() {
    _cardAdded.Disconnect();
    Singleton<BottomBar>::OnDestroy();
}

void BottomBar::ShowFinishLevelButton() {
    // Set even if Start has not run yet: Start shows or hides the button by this flag and would
    // otherwise hide it again.
    _finishLevelButtonWanted = true;
    SetShown(_finishLevelButton, true);
}

void BottomBar::RefreshCardsExclamationMark() {
    GameObject* marker = _cardsExclamationMark.Get();
    if (marker == nullptr)
        return;
    // The marker goes off unless something answers yes. A check that was set takes precedence, the
    // unit cards are asked when there is none, and with neither the marker is hidden.
    bool shown = false;
    if (_hasCardToUnlockOrUpgrade)
        shown = _hasCardToUnlockOrUpgrade();
    else if (const UnitManager* cards = UnitManager::HasInstance() ? UnitManager::Instance() : nullptr)
        shown = cards->CheckIfHasAnyCardToUnlockOrToUpgrade();
    marker->SetActive(shown);
}

namespace {
// The scene's camera jumps, if the scene has a camera rig (the jump sends its own analytics event).
CameraJumpScript* SceneCameraJump(World& world) {
    CameraController* controller = world.FindFirst<CameraController>(true);
    return controller != nullptr ? controller->GetCameraJumpScript() : nullptr;
}
}  // namespace

void BottomBar::OnToBasePressed() {
    if (CameraJumpScript* jump = SceneCameraJump(world()))
        jump->JumpToBase();
}

void BottomBar::OnToFightPressed() {
    if (CameraJumpScript* jump = SceneCameraJump(world()))
        jump->JumpToFight();
}

void BottomBar::OnOpenInventoryPressed() {
    // The window sends its own "show_inventory".
    if (InventoryWindow* window = InventoryWindow::FindInScene())
        window->ShowWindow();
}

void BottomBar::OnOpenCardsWindowPressed() {
    AnalyticsEventsManager::SendButtonClickedEvent("open_cards_panel");
    if (CardsWindow* window = CardsWindow::FindInScene())
        window->ShowWindow();
    // Opening the window counts as having seen the hint; the next refresh lights the marker again
    // if a card still qualifies.
    if (GameObject* marker = _cardsExclamationMark.Get())
        marker->SetActive(false);
}

void BottomBar::OnOpenCollectionsWindowPressed() {
    if (CollectionsWindow* window = CollectionsWindow::FindInScene())
        window->ShowWindow();
    AnalyticsEventsManager::SendButtonClickedEvent("show_collection");
}

void BottomBar::OnFinishLevelPressed() {
    // The button goes away first, so a second tap cannot open the victory screen again.
    _finishLevelButtonWanted = false;
    SetShown(_finishLevelButton, false);
    Log::Info("[BottomBar] Level finished; the victory screen opens");
    // Without a victory screen the press still uses up the button, and it takes another
    // ShowFinishLevelButton to bring it back.
    if (VictoryScreen* victory = VictoryScreen::Instance())
        victory->ShowWindow();
}

}  // namespace orc::game
