/*
 * Checks on every update for posted notices and for a save failure, and passes each on as a
 * message to the OK popup, which queues it when busy.
 */
#include "game/ui/SaveNoticePopup.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveNotices.h"
#include "game/ui/Message.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/buildings/SceneWindow.h"

namespace orc::game {

void SaveNoticePopup::Update() {
    if (FindSceneWindow<OKPopupWindow>(world()) == nullptr)
        return;  // notices wait until there is a popup to show them in
    for (const std::string& notice : SaveNotices::TakeAll())
        Show(notice);
    const bool failing = !Prefs().SaveFailure().empty();
    // Only the change from working to failing shows the text; a successful spell resets the flag,
    // so a later failure is shown again.
    if (failing && !_failureShown)
        Show(kSaveFailedText);
    _failureShown = failing;
}

void SaveNoticePopup::Show(const std::string& body) {
    Message message;
    message.MessageTitle = kTitle;
    message.MessageBody = body;
    message.ConfirmButtonText = "OK";
    FindSceneWindow<OKPopupWindow>(world())->ShowPopup(std::move(message));
}

}  // namespace orc::game
